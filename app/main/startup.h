#pragma once

#include "platform/host_context.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class MyApp;

// The ordered start-up sequence of the application, one named step after another (run() reads
// as the list). Any failure it does not handle itself ends start-up: the caller prints it and the
// process exits with code 1.
class Startup {
public:
    explicit Startup(const platform::HostContext& host);

    QCoro::Task<> run();

    QString assetsDir() const;

    // The steps the self-test shares.
    void useMaterialStyle() const;
    void connectPlugins() const;
    void registerFonts() const;

private:
    void logBackgroundMessages() const;
    void releaseWakeLock() const;
    void installErrorReporter() const;
    void prepareWindow();
    // The settings and configuration rows that must exist; answers the stored theme.
    int prepareStoredRows() const;
    void loadConfiguration() const;
    void buildRoot(int theme);

    platform::HostContext m_host;
};

// English (United States) for the whole application: dates and numbers never follow the
// machine's own locale.
void useApplicationLocale();

// Prints the reason start-up failed as one line and hands it to the host, which tells a person
// without a terminal and ends the event loop with exit code 1 (ended here when it cannot).
void failStartup(const QString& reason,
                 const std::function<void(const QString&)>& hostHandler = {});
