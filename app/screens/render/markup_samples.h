#pragma once

#include "models/question.h"

#include <QList>
#include <QString>
#include <utility>

// Real questions of the service's banks, one for each kind of question-text markup, for the
// page that shows them as a student sees them.
namespace MarkupSamples {

enum class Kind { Formula, Underline, Italic, Table, Picture, Passage };
inline constexpr Kind kKinds[] = {Kind::Formula, Kind::Underline, Kind::Italic,
                                  Kind::Table,   Kind::Picture,   Kind::Passage};

// A passage counts as long from this many characters.
constexpr qsizetype kLongPassage = 300;

// What the renderer makes of a question's passage, text, table and picture: a typeset formula
// line, an underlined or an italic span, a table with cells, a picture name it would fetch, a
// long passage. In the order of Kind, each kind once.
QList<Kind> kindsOf(const Question& question);

// For each kind in order: the first question showing that kind and nothing else of the list;
// failing that, the first question showing it that no earlier kind took. A kind no question
// shows is left out.
QList<std::pair<Kind, Question>> pick(const QList<Question>& questions);

// "formula", "underline", "italic", "table", "picture", "passage".
QString kindName(Kind kind);
// The heading of a sample of that kind: "Formula lines", "Underlined word", …
QString headingOf(Kind kind);

} // namespace MarkupSamples
