#pragma once

#include "models/logger.h"

#include <qcoro/qcorotask.h>

// Error reports. Success is 201 exactly; any other answer fails with the answer body as message.
class LoggerApi {
public:
    static QCoro::Task<> store(QString token, Logger logger);
};
