#pragma once

#include "models/server_config.h"

#include <qcoro/qcorotask.h>

class ConfigApi {
public:
    // The service's configuration; "Failed to load configs - " + body for any status but 200.
    static QCoro::Task<ServerConfig> getConfig(QString token);
};
