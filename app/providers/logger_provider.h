#pragma once

#include "models/logger.h"

#include <qcoro/qcorotask.h>

// Sends error reports. Never throws: without a stored token (nobody signed in) the report is
// dropped, and a refused or failed upload is only written to the debug log.
class LoggerProvider {
public:
    static QCoro::Task<> store(Logger logger);
};
