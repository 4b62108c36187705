// The static helpers' addresses (UtilsHelper, declared in utils_helper.h). Its other parts live
// by concern: secrets/scrambling.cpp, text/greeting.cpp, text/time_ago.cpp.
#include "helpers/utils_helper.h"

#include "services/network/service_settings.h"

QUrl UtilsHelper::kHTTP(const QString& path) {
    return QUrl(QStringLiteral("https://") + ServiceSettings::host() + path, QUrl::StrictMode);
}
