#pragma once

#include "platform/host_context.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class MyApp;

// The ordered start-up sequence of the application. Any failure it does not handle itself ends
// start-up: the caller prints it and the process exits with code 1.
class Startup {
public:
    explicit Startup(const platform::HostContext& host);

    QCoro::Task<> run();

    QString assetsDir() const;

private:
    void registerFonts() const;
    void prepareWindow();
    void loadConfiguration() const;
    void buildRoot(int theme);

    platform::HostContext m_host;
};

// Prints the reason start-up failed as one line and hands it to the host, which tells a person
// without a terminal and ends the event loop with exit code 1 (ended here when it cannot).
void failStartup(const QString& reason,
                 const std::function<void(const QString&)>& hostHandler = {});
