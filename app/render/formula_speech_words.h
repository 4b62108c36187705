#pragma once

#include <QChar>
#include <QString>

// The words FormulaSpeech says for single symbols, commands and functions.
namespace FormulaSpeechWords {

// A command that stands for one symbol (`\pm`, `\leq`, `\alpha`), or a null string.
QString symbol(const QString& command);

// A function name (`\sin`, `\log`), or a null string.
QString function(const QString& command);

// Commands that only change spacing, size or style and say nothing themselves.
bool isSilent(const QString& command);

// A character of the formula (`+`, `=`, `(`, `≤`); the character itself when it has no words.
QString character(QChar c);

// The words before and after a pair of delimiters (`(`, `[`, `\{`, `|`, …); empty for `.`.
QString opening(const QString& delimiter);
QString closing(const QString& delimiter);

} // namespace FormulaSpeechWords
