#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <concepts>
#include <utility>

// The base of every list QML shows. A subclass declares its roles as an enum named `Role`
// (Q_ENUM, first value Qt::UserRole + 1) and keeps its rows in a QList of records; the role
// names come from the enum (`HeadingRole` → "heading"), so a delegate reads each role as a
// typed `required property`. The row helpers announce every change the way views expect it.
class ListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return rowCount(); }
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    // The record behind `index`, or nullptr for an index of another model or out of range.
    template <class Record>
    const Record* rowAt(const QList<Record>& rows, const QModelIndex& index) const {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &rows.at(index.row());
    }

    // Every row replaced at once; nothing is announced when the rows are the same.
    template <class Record> void replaceRows(QList<Record>& rows, QList<Record> next) {
        if constexpr (std::equality_comparable<Record>) {
            if (rows == next)
                return;
        }
        const bool countChanges = rows.size() != next.size();
        beginResetModel();
        rows = std::move(next);
        endResetModel();
        if (countChanges)
            emit countChanged();
    }

    template <class Record> void appendRow(QList<Record>& rows, Record record) {
        beginInsertRows({}, int(rows.size()), int(rows.size()));
        rows.append(std::move(record));
        endInsertRows();
        emit countChanged();
    }

    // One row changed in place: the delegates of that row alone are updated.
    template <class Record> void setRow(QList<Record>& rows, int row, Record record) {
        if (row < 0 || row >= rows.size())
            return;
        rows[row] = std::move(record);
        emit dataChanged(index(row), index(row));
    }

    template <class Record> void removeRowAt(QList<Record>& rows, int row) {
        if (row < 0 || row >= rows.size())
            return;
        beginRemoveRows({}, row, row);
        rows.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }
};
