/*
 * Defines the gradient colours of the option buttons and serves the buttons as model rows.
 * Recolouring goes through setColours, which skips a position that already has the colours and
 * passes the changed row to setRow.
 */
#include "screens/challenge/challenge_option_model.h"

OptionColours OptionColours::idle() {
    return {QColor::fromRgba(0xFF081C32), QColor::fromRgba(0xFF04132A)};
}

// fromRgba reads 0xAARRGGBB and keeps the alpha, so the lower stop is translucent here (0xA3, 163
// of 255).
OptionColours OptionColours::picked() {
    return {QColor::fromRgba(0xFFFBC02D), QColor::fromRgba(0xA3AD9C00)};
}

OptionColours OptionColours::correct() {
    return {QColor::fromRgba(0xFF388E3C), QColor::fromRgba(0xBF00AD51)};
}

OptionColours OptionColours::wrong() {
    return {QColor::fromRgba(0xFFD32F2F), QColor::fromRgba(0xBEAD0000)};
}

QVariant ChallengeOptionModel::data(const QModelIndex& index, int role) const {
    const ChallengeOption* option = rowAt(m_options, index);
    if (!option)
        return {};
    switch (role) {
    case LabelRole:
        return option->label;
    case OptionIdRole:
        return option->optionId;
    case PositionRole:
        return index.row();
    case TopColorRole:
        return option->colours.top;
    case BottomColorRole:
        return option->colours.bottom;
    case RoundRole:
        return QVariant::fromValue(parent());
    default:
        return {};
    }
}

// A position outside the list, such as the -1 a round uses for "none", is ignored.
void ChallengeOptionModel::setColours(int position, const OptionColours& colours) {
    if (position < 0 || position >= m_options.size() || m_options[position].colours == colours)
        return;
    ChallengeOption option = m_options[position];
    option.colours = colours;
    setRow(m_options, position, option);
}

void ChallengeOptionModel::setAllColours(const OptionColours& colours) {
    for (int position = 0; position < m_options.size(); ++position)
        setColours(position, colours);
}
