#pragma once

#include "screens/list_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One tile of a track menu: what it reads, its icon, and the action it runs.
struct MenuTile {
    QString label;
    QString iconName;
    QString action; // a key of TrackMenuState::open
    bool operator==(const MenuTile&) const = default;
};

// The tiles of one track's menu, in the order they are shown; its parent is the menu.
class MenuTileModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tiles belong to a track menu")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconNameRole,
        ChoiceRole,
        // The menu that owns the tiles, so that a delegate can run its tile.
        MenuRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_tiles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<MenuTile>& tiles() const { return m_tiles; }
    void setTiles(QList<MenuTile> tiles) { replaceRows(m_tiles, std::move(tiles)); }

private:
    QList<MenuTile> m_tiles;
};
