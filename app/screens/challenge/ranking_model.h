#pragma once

#include "models/wwtbam.h"
#include "screens/list_model.h"

#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The current month's ranking as the leaderboard lists it, in the service's order: each row's
// player name, its points text and the colour of its position (trophy and label).
class RankingModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ranking belongs to a leaderboard")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PointsTextRole,
        PositionColorRole,
        PositionRole,
        // Text on the position colour: dark on the first three, white on the deep red.
        InkColorRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    // First 0xFFFFCC80, second 0xFFBDBDBD, third 0xFFFB8C00, fourth and below 0xFFB71C1C;
    // `position` counts from 0.
    static QColor positionColour(int position);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setEntries(QList<WWTBAM> entries) { replaceRows(m_entries, std::move(entries)); }

private:
    QList<WWTBAM> m_entries;
};
