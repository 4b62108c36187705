#pragma once

#include "models/info_update.h"
#include "screens/list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The service's notices on a dashboard, in the service's order. A notice addressed to other
// users stays in the list as an entry that takes no room (`shown` false).
class NoticeListModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notices belong to a dashboard page")

public:
    enum Role {
        ShownRole = Qt::UserRole + 1,
        HeadingRole,
        ContentRole,
        WarningRole,
        LinkRole,
        RouteRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_notices.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<Notice>& notices() const { return m_notices; }
    void setNotices(QList<Notice> notices) { replaceRows(m_notices, std::move(notices)); }

private:
    QList<Notice> m_notices;
};
