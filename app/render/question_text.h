#pragma once

#include "render/display_line.h"

#include <QColor>
#include <QList>
#include <QString>

// Turns a stored question, passage, option or explanation text into display lines, one per
// `\n`-separated line: plain text, emphasis spans or a LaTeX formula, with their look.
namespace QuestionText {

// The question session and the answer review: lines in the caller's colour.
QList<DisplayLine> processStringAndMarkdown(const QString& text, int subjectId,
                                            const QColor& colour);

// The challenge screens: white, larger formulas and emphasis, plain lines without their own
// enclosing quotes and 30 narrower than the window instead of 70.
QList<DisplayLine> processWWTBAMStringAndMarkdown(const QString& text, int subjectId);

} // namespace QuestionText
