/*
 * Reads the environment afresh on every call, caching nothing; host and moderator id fall back to
 * build settings when their variable is empty.
 */
#include "services/network/service_settings.h"

namespace ServiceSettings {

QString host() {
    const QString fromEnvironment = qEnvironmentVariable("STUDYQUILL_SERVICE_HOST");
    return fromEnvironment.isEmpty() ? QStringLiteral(STUDYQUILL_DEFAULT_SERVICE_HOST)
                                     : fromEnvironment;
}

QString hostName() {
    // QUrl needs the scheme to split off the port: "localhost:8443" gives "localhost".
    return QUrl(QStringLiteral("https://") + host()).host();
}

QString caFile() {
    return qEnvironmentVariable("STUDYQUILL_CA_FILE");
}

qint64 moderatorId() {
    const QString fromEnvironment = qEnvironmentVariable("STUDYQUILL_MODERATOR_ID");
    bool ok = false;
    // An override such as "12x" gives -1, not the build setting.
    const qint64 id =
        (fromEnvironment.isEmpty() ? QStringLiteral(STUDYQUILL_MODERATOR_ID) : fromEnvironment)
            .toLongLong(&ok);
    // Nobody is the moderator rather than a mistyped setting naming someone.
    return ok && id > 0 ? id : -1;
}

} // namespace ServiceSettings
