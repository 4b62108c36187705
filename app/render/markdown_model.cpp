/*
 * Serves the blocks of a markdown text as list rows. A setter given a new value stores it and
 * calls rebuild(), which parses the whole text again and replaces all rows in one model reset;
 * data() then answers from the stored blocks. The three properties share one notify signal, so
 * changing one makes bindings on the others re-evaluate too.
 */
#include "render/markdown_model.h"

#include "render/formula_speech.h"

MarkdownModel::MarkdownModel(QObject* parent) : ListModel(parent) {}

QVariant MarkdownModel::data(const QModelIndex& index, int role) const {
    const MarkdownBlock* block = rowAt(m_blocks, index);
    if (!block)
        return {};
    const bool formula = block->kind == MarkdownBlock::Kind::Formula;
    switch (role) {
    case KindRole:
        return formula ? QStringLiteral("formula") : QStringLiteral("text");
    case HtmlRole:
        return block->html;
    case FormulaSourceRole:
        return formula ? MarkdownBlocks::formulaSource(block->latex, m_look, true) : QString();
    case LatexRole:
        return block->latex;
    case SpeechRole:
        return formula ? FormulaSpeech::speak(block->latex) : QString();
    default:
        return {};
    }
}

void MarkdownModel::setMarkdown(const QString& markdown) {
    if (markdown == m_markdown)
        return;
    m_markdown = markdown;
    rebuild();
}

void MarkdownModel::setColor(const QColor& color) {
    if (color == m_look.colour)
        return;
    m_look.colour = color;
    rebuild();
}

void MarkdownModel::setPixelSize(int size) {
    // Zero and negative sizes are ignored and the previous size stays.
    if (size == m_look.pixelSize || size <= 0)
        return;
    m_look.pixelSize = size;
    rebuild();
}

void MarkdownModel::rebuild() {
    // Formula addresses carry the colour and size, so every row changes with them.
    QList<MarkdownBlock> next = MarkdownBlocks::parse(m_markdown, m_look);
    beginResetModel();
    // Compared before the move, because afterwards m_blocks holds the new list and the old count
    // is gone.
    const bool countChanges = next.size() != m_blocks.size();
    m_blocks = std::move(next);
    endResetModel();
    if (countChanges)
        emit countChanged();
    emit changed();
}
