/*
 * Uploads an error report with the signed-in user's token; a standard exception on the way ends as
 * a debug line, so a caller that is already handling an error gets no second one.
 */
#include "providers/logger_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "services/api/logger_api.h"

QCoro::Task<> LoggerProvider::store(Logger logger) {
    const QString name = QStringLiteral("LoggerProvider - store");
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty()) {
            Log::debug(QStringLiteral("nobody is signed in; the error report is dropped"), name);
            co_return;
        }
        co_await LoggerApi::store(token, std::move(logger));
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), name);
    }
}
