#include "main/startup_preload.h"

#include "helpers/logging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace {

const char* const kPreloaded[] = {
    "qrc:/qt/qml/Studyquill/qml/render/FormulaLine.qml",
};

void preload(QQmlEngine* engine) {
    for (const char* address : kPreloaded) {
        // Kept by the engine, so the compiled type stays loaded for the first page.
        auto* component = new QQmlComponent(engine, QUrl(QString::fromLatin1(address)),
                                            QQmlComponent::Asynchronous, engine);
        auto instantiate = [component] {
            if (component->isError()) {
                Log::debug(component->errorString(), QStringLiteral("Startup - preload"));
                return;
            }
            // One throw-away instance loads the types it uses (the styled scroll bar).
            delete component->create();
        };
        if (component->isLoading())
            QObject::connect(component, &QQmlComponent::statusChanged, component,
                             [component, instantiate](QQmlComponent::Status status) {
                                 if (status != QQmlComponent::Loading)
                                     instantiate();
                             });
        else
            instantiate();
    }
}

} // namespace

void preloadAfterFirstFrame(QQuickWindow* window, QQmlEngine* engine) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, engine, [=] {
        QObject::disconnect(*connection);
        // Queued behind whatever the first frame set going.
        QTimer::singleShot(0, engine, [engine] { preload(engine); });
    });
}
