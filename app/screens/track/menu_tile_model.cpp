/*
 * Answers a view's request for one field of a tile by role, with an empty value for a missing row
 * or an unlisted role.
 */
#include "screens/track/menu_tile_model.h"

QVariant MenuTileModel::data(const QModelIndex& index, int role) const {
    const MenuTile* tile = rowAt(m_tiles, index);
    if (!tile)
        return {};
    switch (role) {
    case LabelRole:
        return tile->label;
    case IconNameRole:
        return tile->iconName;
    case ChoiceRole:
        return tile->action;
    case MenuRole:
        return QVariant::fromValue(parent());
    default:
        return {};
    }
}
