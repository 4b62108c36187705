/*
 * Sends QML engine warnings and failures passed to report() on as Logger records. Both paths meet
 * in startReport(), which counts the report as in flight, hands the record to
 * LoggerProvider::store() and, once that task completes, lowers the count and emits
 * reportSettled().
 */
#include "main/error_reporter.h"

#include "main/constants.h"
#include "main/device_info.h"
#include "providers/logger_provider.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlError>

namespace {

QString contextOf(const QQmlError& error) {
    if (!error.object())
        return QStringLiteral("null");
    QString text;
    // The temporary QDebug ends with this statement, so the text is complete before it is
    // returned.
    QDebug(&text).nospace() << error.object();
    return text;
}

// QML errors carry no stack, only where they happened: url:line[:column].
QString locationOf(const QQmlError& error) {
    QString location = error.url().toString();
    if (error.line() > 0)
        location += QStringLiteral(":%1").arg(error.line());
    if (error.line() > 0 && error.column() > 0)
        location += QStringLiteral(":%1").arg(error.column());
    return location;
}

} // namespace

ErrorReporter* ErrorReporter::instance() {
    // Never deleted, so a report that settles late still finds it.
    static ErrorReporter* reporter = new ErrorReporter;
    return reporter;
}

void ErrorReporter::install(QQmlEngine* engine) {
    // The engine prints its warnings itself; the handler adds the report.
    QObject::connect(engine, &QQmlEngine::warnings, instance(), [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            instance()->startReport(error.description(), locationOf(error), contextOf(error));
    });
}

void ErrorReporter::report(const QString& exception, const QString& stack, const QString& context) {
    qWarning().noquote() << QStringLiteral("studyquill: %1 (%2)").arg(exception, context);
    instance()->startReport(exception, stack, context);
}

void ErrorReporter::startReport(const QString& exception, const QString& stack,
                                const QString& context) {
    // A C++ failure has no stack trace to send: null rather than an empty text.
    const std::optional<QString> stackText = stack.isNull() ? std::nullopt : std::optional(stack);
    Logger logger(exception, stackText, context,
                  Constants::platformName() + QStringLiteral(", ") + Constants::appVersion(),
                  deviceDescription());
    // Raised before store() starts, so a store that finishes at once lowers a count already
    // raised.
    ++m_inFlight;
    LoggerProvider::store(std::move(logger)).then([] {
        ErrorReporter* reporter = instance();
        --reporter->m_inFlight;
        emit reporter->reportSettled();
    });
}
