#include "services/network/service_settings.h"

namespace ServiceSettings {

QString host() {
    const QString fromEnvironment = qEnvironmentVariable("STUDYQUILL_SERVICE_HOST");
    return fromEnvironment.isEmpty() ? QStringLiteral(STUDYQUILL_DEFAULT_SERVICE_HOST)
                                     : fromEnvironment;
}

QString hostName() {
    return QUrl(QStringLiteral("https://") + host()).host();
}

QString caFile() {
    return qEnvironmentVariable("STUDYQUILL_CA_FILE");
}

} // namespace ServiceSettings
