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

// The lines between `\n` (backslash, n) markers; an empty text is one empty line. In a formula
// subject a `\n` that begins a LaTeX command of a formula line (`r \neq 1`) is no break; see
// continuesFormula.
QStringList splitLines(const QString& text, int subjectId = 0);

// Steps 1 to 4 of the preparation: quotes, UTF-8, backslashes, `\u` escapes, then the lines.
QStringList prepare(const QString& text, int subjectId = 0);

// Formula subjects typeset lines holding a formula token as LaTeX.
bool isFormulaSubject(int subjectId);
bool isEmphasisSubject(int subjectId);
// A run of two or more underscores is a blank to fill in, not a subscript, and no token.
bool hasFormulaToken(const QString& line);

// Whether the `\n` between `before` (the line so far) and `after` (the next piece) begins a
// command of the formula line rather than a new line: the letters after the backslash spell a
// known command beginning with n and the line holds a formula token; for the names that a new
// line could just as well begin with (`\nu`, `\ne`, `\ni`, …), the text before already holds a
// formula token and the backslash follows a space, an opening bracket or an operator.
bool continuesFormula(const QString& before, const QString& after);

// A stored formula line made into LaTeX: `\\,` → line break; a backslash is kept before a letter
// (a command) and before `{ } | ; : ! # $ & _` (a symbol or space of its own), dropped before
// anything else; commas become thin spaces except inside a set `\{ … \}`; blanks of underscores
// become an underline; percent signs stay percent signs.
QString rewriteFormula(const QString& line);

bool hasEmphasisMarkers(const QString& line);

// The spans of an emphasis line: text before, the `%%` piece underlined, the `@@` piece in italic,
// text after. Missing pieces are empty spans.
QList<TextSpan> emphasisSpans(const QString& line);

} // namespace TextMarkup
