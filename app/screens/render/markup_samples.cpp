/*
 * Works out which kinds of markup a question shows by running its text and passage through the
 * renderer, then chooses sample questions from a list. pick() calls kindsOf() once per question
 * and searches those results kind by kind, so kindsOf() alone decides what counts as showing a
 * kind. The names and headings come from a table read by position, which ties its order to the
 * Kind enum. Nothing is kept between calls.
 */
#include "screens/render/markup_samples.h"

#include "render/question_image_cache.h"
#include "render/question_table.h"
#include "render/question_text.h"
#include "render/text_markup.h"

#include <QSet>
#include <algorithm>

namespace MarkupSamples {

namespace {

struct KindText {
    const char* name;
    const char* heading;
};

// Indexed by Kind, in the order of kKinds.
constexpr KindText kKindTexts[] = {
    {"formula", "Formula lines"},
    {"underline", "Underlined word"},
    {"italic", "Words in italics"},
    {"table", "Table"},
    {"picture", "Picture from the service"},
    {"passage", "Long passage"},
};

// Catches a kind added without its texts, but not two rows in the wrong order: that would compile
// and mislabel the samples.
static_assert(std::size(kKindTexts) == std::size(kKinds));

// The line kinds and span styles the renderer makes of one text.
struct Rendered {
    bool formula = false;
    bool underline = false;
    bool italic = false;
};

// Only sets flags and never clears them, so calls for the text and then the passage add up in the
// same Rendered.
void addRendered(Rendered& seen, const QString& text, int subjectId) {
    for (const DisplayLine& line :
         QuestionText::processStringAndMarkdown(text, subjectId, Qt::black)) {
        if (line.kind == DisplayLine::Kind::Formula)
            seen.formula = true;
        for (const TextSpan& span : line.spans) {
            // A style on blank text leaves nothing to see in a sample, so an underlined run of
            // spaces does not count.
            if (span.text.trimmed().isEmpty())
                continue;
            seen.underline |= span.style == TextSpan::Style::Underline;
            seen.italic |= span.style == TextSpan::Style::Italic;
        }
    }
}

} // namespace

QList<Kind> kindsOf(const Question& question) {
    const int subjectId = int(question.subject().id());
    Rendered seen;
    addRendered(seen, question.text(), subjectId);
    if (!question.article().isEmpty())
        addRendered(seen, question.article(), subjectId);

    // Appended in the order of Kind; a question with italics and a table gives {Italic, Table}.
    QList<Kind> kinds;
    if (seen.formula)
        kinds << Kind::Formula;
    if (seen.underline)
        kinds << Kind::Underline;
    if (seen.italic)
        kinds << Kind::Italic;
    const std::optional<QuestionTable::Rows> table =
        QuestionTable::processJsonTable(question.qTable());
    // A table that parses but has only empty rows does not count.
    if (table && std::any_of(table->begin(), table->end(),
                             [](const QStringList& row) { return !row.isEmpty(); }))
        kinds << Kind::Table;
    if (!question.image().isEmpty() && QuestionImageCache::isSafeName(question.image()))
        kinds << Kind::Picture;
    // Measures the prepared passage, its pieces joined by single spaces, rather than the raw
    // markup: 300 characters count, 299 do not.
    if (!question.article().isEmpty() &&
        TextMarkup::prepare(question.article()).join(QLatin1Char(' ')).trimmed().size() >=
            kLongPassage)
        kinds << Kind::Passage;
    return kinds;
}

// With questions 0 {Formula, Italic}, 1 {Italic} and 2 {Formula}, Formula takes 2, Italic takes 1
// and 0 stays unused. With question 0 alone, Formula takes it and Italic is left out.
QList<std::pair<Kind, Question>> pick(const QList<Question>& questions) {
    QList<QList<Kind>> kinds;
    kinds.reserve(questions.size());
    for (const Question& question : questions)
        kinds << kindsOf(question);

    QList<std::pair<Kind, Question>> chosen;
    QSet<qsizetype> taken;
    for (Kind kind : kKinds) {
        auto first = [&](auto&& fits) -> qsizetype {
            for (qsizetype i = 0; i < questions.size(); ++i) {
                if (!taken.contains(i) && fits(kinds[i]))
                    return i;
            }
            return -1;
        };
        // A question showing one kind alone cannot have been taken by an earlier kind; `taken`
        // matters for the looser search below.
        qsizetype index =
            first([kind](const QList<Kind>& shown) { return shown == QList<Kind>{kind}; });
        if (index < 0)
            index = first([kind](const QList<Kind>& shown) { return shown.contains(kind); });
        if (index < 0)
            continue;
        taken.insert(index);
        chosen.append({kind, questions[index]});
    }
    return chosen;
}

QString headingOf(Kind kind) {
    return QString::fromLatin1(kKindTexts[static_cast<int>(kind)].heading);
}

QString kindName(Kind kind) {
    return QString::fromLatin1(kKindTexts[static_cast<int>(kind)].name);
}

} // namespace MarkupSamples
