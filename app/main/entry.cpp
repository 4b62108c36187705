// The entry the host resolves in data/app.so.
#include "main/self_test.h"
#include "main/startup.h"
#include "platform/host_context.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

void qml_register_types_Studyquill();

extern "C" Q_DECL_EXPORT void studyquill_app_main(const platform::HostContext* host) {
    // Referencing the generated registration keeps the linker from dropping the QML types.
    qml_register_types_Studyquill();
    // The arguments are otherwise accepted and not used.
    if (SelfTest::requested(host->arguments)) {
        // Queued: a self-test that ends before the event loop runs would otherwise not end it.
        SelfTest::run(*host).then(
            [](int code) { QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); }); },
            [](const std::exception& error) { failStartup(QString::fromUtf8(error.what())); });
        return;
    }
    auto startup = std::make_shared<Startup>(*host);
    startup->run().then([startup] {},
                        [startup, handler = host->startupFailed](const std::exception& error) {
                            failStartup(QString::fromUtf8(error.what()), handler);
                        });
}
