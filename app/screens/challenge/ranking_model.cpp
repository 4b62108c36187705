/*
 * Turns ranking entries into what a leaderboard row displays, with position, colour and ink all
 * derived from the row number rather than stored in the entry.
 */
#include "screens/challenge/ranking_model.h"

QColor RankingModel::positionColour(int position) {
    switch (position) {
    case 0:
        return QColor::fromRgba(0xFFFFCC80);
    case 1:
        return QColor::fromRgba(0xFFBDBDBD);
    case 2:
        return QColor::fromRgba(0xFFFB8C00);
    default:
        return QColor::fromRgba(0xFFB71C1C);
    }
}

QVariant RankingModel::data(const QModelIndex& index, int role) const {
    const WWTBAM* entry = rowAt(m_entries, index);
    if (!entry)
        return {};
    switch (role) {
    case NameRole:
        return entry->name();
    case PointsTextRole:
        return QStringLiteral("%1 pts").arg(entry->pointsOrZero());
    case PositionColorRole:
        return positionColour(index.row());
    // Rows count from 0, shown positions from 1: row 3 reads 4, in white on the default colour.
    case PositionRole:
        return index.row() + 1;
    case InkColorRole:
        return index.row() < 3 ? QColor::fromRgba(0xFF1A1A1A) : QColor(Qt::white);
    default:
        return {};
    }
}
