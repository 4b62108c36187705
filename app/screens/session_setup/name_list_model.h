#pragma once

#include "screens/list_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The names a drop-down offers (subjects, institutions, faculties), in the order loaded.
class NameListModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The names belong to a set-up screen")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const QString* name = rowAt(m_names, index);
        return name && role == NameRole ? QVariant(*name) : QVariant();
    }

    const QStringList& names() const { return m_names; }
    void setNames(QStringList names) { replaceRows(m_names, std::move(names)); }
    // The row of a name, -1 when it is not offered; the last one when names repeat, as the
    // holders pick the last record of a name.
    Q_INVOKABLE int indexOf(const QString& name) const { return int(m_names.lastIndexOf(name)); }

private:
    QStringList m_names;
};
