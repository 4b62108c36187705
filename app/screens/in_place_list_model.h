#pragma once

#include "screens/list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

// A list whose rows are replaced in place: the rows both lists have are updated where they
// differ, only the surplus is inserted or removed. A page change then updates the delegates a
// view already has instead of destroying and rebuilding every one of them within the frame.
class InPlaceListModel : public ListModel {
    Q_OBJECT
    QML_ANONYMOUS

protected:
    using ListModel::ListModel;

    template <class Record> void updateRows(QList<Record>& rows, QList<Record> next) {
        const qsizetype common = std::min(rows.size(), next.size());
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype row = 0; row < common; ++row) {
            if (rows.at(row) == next.at(row))
                continue;
            rows[row] = std::move(next[row]);
            first = first < 0 ? row : first;
            last = row;
        }
        if (first >= 0)
            emit dataChanged(index(int(first)), index(int(last)));
        if (next.size() > rows.size()) {
            beginInsertRows({}, int(rows.size()), int(next.size() - 1));
            for (qsizetype row = common; row < next.size(); ++row)
                rows.append(std::move(next[row]));
            endInsertRows();
            emit countChanged();
        } else if (next.size() < rows.size()) {
            beginRemoveRows({}, int(next.size()), int(rows.size() - 1));
            rows.resize(next.size());
            endRemoveRows();
            emit countChanged();
        }
    }
};
