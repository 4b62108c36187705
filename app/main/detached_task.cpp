#include "main/detached_task.h"

#include "main/error_reporter.h"

namespace {

QCoro::Task<> runReportingFailures(QCoro::Task<> task, QString where) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        ErrorReporter::report(QString::fromUtf8(error.what()), QString(), where);
    } catch (...) {
        ErrorReporter::report(QStringLiteral("unknown failure"), QString(), where);
    }
}

} // namespace

void startDetached(QCoro::Task<> task, QString where) {
    // The returned task is dropped on purpose: the coroutine finishes on its own.
    runReportingFailures(std::move(task), std::move(where));
}
