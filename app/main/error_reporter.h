#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;

// The framework error handler: QML engine warnings and failures that escape a detached
// coroutine are printed to the console and sent to the service as error reports (LoggerProvider,
// not awaited), with the device description built at start-up.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    static ErrorReporter* instance();

    // Reports every warning and error of this engine from now on.
    static void install(QQmlEngine* engine);
    // Prints one failure and starts its report.
    static void report(const QString& exception, const QString& stack, const QString& context);

    // Reports started and not yet settled (sent, refused or dropped).
    int reportsInFlight() const { return m_inFlight; }

signals:
    void reportSettled();

private:
    using QObject::QObject;
    void startReport(const QString& exception, const QString& stack, const QString& context);

    int m_inFlight = 0;
};
