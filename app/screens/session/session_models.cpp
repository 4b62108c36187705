/*
 * Answers data queries for the session screen's lists from the plain row structs each model holds.
 * An index without a row, or a role the model does not define, gives an empty QVariant. Numbers,
 * letters and the empty flag are not stored but worked out on request.
 */
#include "screens/session/session_models.h"

QVariant SubjectTabModel::data(const QModelIndex& index, int role) const {
    const Tab* tab = rowAt(m_tabs, index);
    if (!tab)
        return {};
    switch (role) {
    case LabelRole:
        return tab->label;
    case QuestionCountRole:
        return tab->questionCount;
    case EmptyRole:
        return tab->questionCount == 0;
    }
    return {};
}

QVariant PaletteModel::data(const QModelIndex& index, int role) const {
    const Box* box = rowAt(m_boxes, index);
    if (!box)
        return {};
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case AnsweredRole:
        return box->answered;
    case CurrentRole:
        return box->current;
    }
    return {};
}

QVariant OptionTileModel::data(const QModelIndex& index, int role) const {
    const Tile* tile = rowAt(m_tiles, index);
    if (!tile)
        return {};
    switch (role) {
    case LetterRole:
        // Row 0 gives A, row 3 gives D.
        return QString(QChar(char16_t(u'A' + index.row())));
    case OptionTextRole:
        return tile->text;
    case ChosenRole:
        return tile->chosen;
    }
    return {};
}

// Leaves at most one tile chosen. With row 1 chosen, choose(2) updates rows 1 and 2 only; a row
// outside the list, such as -1, clears the choice.
void OptionTileModel::choose(int row) {
    for (int i = 0; i < m_tiles.size(); ++i) {
        const bool chosen = i == row;
        if (m_tiles.at(i).chosen != chosen)
            setRow(m_tiles, i, Tile{m_tiles.at(i).text, chosen});
    }
}

QVariant SubmitSummaryModel::data(const QModelIndex& index, int role) const {
    const Line* line = rowAt(m_lines, index);
    if (!line)
        return {};
    switch (role) {
    case SubjectRole:
        return line->subject;
    case AnsweredRole:
        return line->answered;
    case NotAnsweredRole:
        return line->notAnswered;
    }
    return {};
}
