#pragma once

#include "main/my_app.h"
#include "models/info_update.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The service's notices for the dashboards. Holds nothing: every fetch gives a fresh list.
class InfoUpdateProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(InfoUpdateProvider)

public:
    using SignedInUser = std::function<std::optional<User>()>;
    // `signedInUser` tells who the notices are shown to (the UserProvider's user).
    InfoUpdateProvider(SignedInUser signedInUser, QObject* parent);

    // nullopt without a token (no request is made) and on any failure (logged under
    // "InfoUpdateProvider - getInfo").
    QCoro::Task<std::optional<QList<InfoUpdate>>> getInfos();
    // The notices as the dashboard lists them: hidden ones left out.
    QCoro::Task<QList<Notice>> getNoticesTask();

private:
    SignedInUser m_signedInUser;
};
