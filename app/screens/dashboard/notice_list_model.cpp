/*
 * Hands the notices to QML one role at a time; a role outside the enum, or an index for which
 * rowAt finds no notice, gives an invalid QVariant.
 */
#include "screens/dashboard/notice_list_model.h"

QVariant NoticeListModel::data(const QModelIndex& index, int role) const {
    const Notice* notice = rowAt(m_notices, index);
    if (!notice)
        return {};
    switch (role) {
    case ShownRole:
        return notice->shown;
    case HeadingRole:
        return notice->heading;
    case ContentRole:
        return notice->content;
    case WarningRole:
        return notice->warning;
    case LinkRole:
        return notice->link;
    case RouteRole:
        return notice->route;
    }
    return {};
}
