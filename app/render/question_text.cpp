/*
 * Turns a stored text into display lines that carry their own look. Both public functions call
 * process() and differ only in the LineLooks they pass. process() lets TextMarkup::prepare() clean
 * and split the text, then gives each line to lineFor(), which tries formula, plain and emphasis
 * in that order. Nothing is kept between calls.
 */
#include "render/question_text.h"

#include "render/text_markup.h"

#include <optional>

namespace {

// The look of each kind of line on the question screens and on the challenge screens.
struct LineLooks {
    // Only decides whether plain lines lose their quotes; the other differences are in the values
    // below.
    bool challenge;
    QColor colour;
    int formulaSize;
    int formulaSpace;
    int emphasisSize;
    // Formula lines use this too, while emphasis lines take kEmphasisWidthOffset on either kind of
    // screen.
    int plainWidthOffset;
};

constexpr int kTextSize = 16;
constexpr int kTextWeight = 500;
constexpr int kFormulaWeight = 600;
constexpr qreal kTextLineHeight = 1.8;
constexpr int kEmphasisWidthOffset = 70;

// The look plain and emphasis lines share. Formula lines are built apart and keep DisplayLine's
// own line height.
DisplayLine textLine(const LineLooks& looks, DisplayLine::Kind kind, int size) {
    DisplayLine line;
    line.kind = kind;
    line.fontSize = size;
    line.fontWeight = kTextWeight;
    line.lineHeight = kTextLineHeight;
    line.colour = looks.colour;
    return line;
}

// Steps 2 and 3 for one line; nothing when the line is left out.
std::optional<DisplayLine> lineFor(const QString& raw, int subjectId, const LineLooks& looks) {
    // Tested before the emphasis markers, so a formula line holding `%%` or `@@` is never cut into
    // spans. It also gets the raw text, with `\%` left for rewriteFormula().
    if (TextMarkup::isFormulaSubject(subjectId) && TextMarkup::hasFormulaToken(raw)) {
        DisplayLine line;
        line.kind = DisplayLine::Kind::Formula;
        line.text = TextMarkup::rewriteFormula(raw);
        line.fontSize = looks.formulaSize;
        line.fontWeight = kFormulaWeight;
        line.spaceAround = looks.formulaSpace;
        // The scrolling row is as wide as the screen's plain lines.
        line.widthOffset = looks.plainWidthOffset;
        line.colour = looks.colour;
        return line;
    }

    QString text = raw;
    // Done before the marker test, so escaped signs count as markers: `\%\%` becomes `%%` and
    // makes an emphasis line, while `50\%` is plain text reading `50%`.
    text.replace(QLatin1String("\\%"), QLatin1String("%"));
    if (!TextMarkup::hasEmphasisMarkers(text)) {
        DisplayLine line = textLine(looks, DisplayLine::Kind::Plain, kTextSize);
        // prepare() took the quotes off the text as a whole; this takes them off a single line.
        line.text = looks.challenge ? TextMarkup::removeQuote(text) : text;
        line.widthOffset = looks.plainWidthOffset;
        return line;
    }
    // Outside the emphasis subjects a line with markers is left out altogether, not shown with its
    // markers.
    if (!TextMarkup::isEmphasisSubject(subjectId))
        return std::nullopt;
    DisplayLine line = textLine(looks, DisplayLine::Kind::Emphasis, looks.emphasisSize);
    line.spans = TextMarkup::emphasisSpans(text);
    line.widthOffset = kEmphasisWidthOffset;
    return line;
}

QList<DisplayLine> process(const QString& text, int subjectId, const LineLooks& looks) {
    QList<DisplayLine> lines;
    // A line left out leaves no gap, so an index in the result need not match the line's place in
    // the text. Empty lines are kept as plain ones.
    for (const QString& raw : TextMarkup::prepare(text, subjectId)) {
        if (std::optional<DisplayLine> line = lineFor(raw, subjectId, looks))
            lines.append(std::move(*line));
    }
    return lines;
}

} // namespace

namespace QuestionText {

QList<DisplayLine> processStringAndMarkdown(const QString& text, int subjectId,
                                            const QColor& colour) {
    return process(text, subjectId,
                   {.challenge = false,
                    .colour = colour,
                    .formulaSize = 16,
                    .formulaSpace = 16,
                    .emphasisSize = 16,
                    .plainWidthOffset = 70});
}

QList<DisplayLine> processWWTBAMStringAndMarkdown(const QString& text, int subjectId) {
    return process(text, subjectId,
                   {.challenge = true,
                    .colour = QColor(Qt::white),
                    .formulaSize = 18,
                    .formulaSpace = 8,
                    .emphasisSize = 18,
                    .plainWidthOffset = 30});
}

} // namespace QuestionText
