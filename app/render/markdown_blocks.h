#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A study note or summary (markdown with $inline$ and $$display$$ LaTeX) cut into the blocks a
// screen stacks: rich text for Qt's Text (inline formulas as typeset images from the same
// renderer as question texts) and display formulas on rows of their own. Raw HTML in the
// markdown is never passed through: every piece of text is escaped, links keep only their words.
struct MarkdownBlock {
    enum class Kind { RichText, Formula };
    Kind kind = Kind::RichText;
    QString html;  // RichText: Qt rich text
    QString latex; // Formula: the LaTeX to typeset

    bool operator==(const MarkdownBlock&) const = default;
};

struct MarkdownLook {
    QColor colour = Qt::black;
    int pixelSize = 16;
    int weight = 400;
};

namespace MarkdownBlocks {

QList<MarkdownBlock> parse(const QString& markdown, const MarkdownLook& look);
// The address an inline or display formula is typeset at, in the look's size and colour.
QString formulaSource(const QString& latex, const MarkdownLook& look, bool display);

} // namespace MarkdownBlocks
