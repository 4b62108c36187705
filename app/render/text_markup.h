#pragma once

#include "render/display_line.h"

#include <QList>
#include <QString>
#include <QStringList>

// The in-band markup of stored question texts, one transformation per function, in the order the
// renderer applies them.
namespace TextMarkup {

// Without one pair of enclosing double quotes; a lone `"` stays.
QString removeQuote(const QString& text);

// Stored texts hold UTF-8 bytes written one character per byte. Answers the decoded text, or the
// text unchanged when a character lies above 255 or the bytes are not valid UTF-8.
QString reReadAsUtf8(const QString& text);

// Every `\\` becomes one backslash, scanning left to right without overlap.
QString halveBackslashes(const QString& text);

// Every `\u` followed by exactly four hexadecimal digits (either case) becomes that character;
// fewer digits stay as typed.
QString decodeUnicodeEscapes(const QString& text);

// The lines between `\n` (backslash, n) markers; an empty text is one empty line.
QStringList splitLines(const QString& text);

// Steps 1 to 4 of the preparation: quotes, UTF-8, backslashes, `\u` escapes, then the lines.
QStringList prepare(const QString& text);

// Formula subjects typeset lines holding a formula token as LaTeX.
bool isFormulaSubject(int subjectId);
bool isEmphasisSubject(int subjectId);
bool hasFormulaToken(const QString& line);

// A stored formula line made into LaTeX: `\\,` → line break, stray backslashes dropped, commas as
// thin spaces, percent signs as percent signs.
QString rewriteFormula(const QString& line);

bool hasEmphasisMarkers(const QString& line);

// The spans of an emphasis line: text before, the `%%` piece underlined, the `@@` piece in italic,
// text after. Missing pieces are empty spans.
QList<TextSpan> emphasisSpans(const QString& line);

} // namespace TextMarkup
