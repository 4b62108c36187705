// The floor of the start-up benchmark: the least a Qt Quick Controls program does to show a
// window (Material style, a title and a button), timed to its first frame and exit the way the
// application is: `--screenshot FILE` saves the first frame and quits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QStringList arguments = app.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    const QString screenshot = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();

    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 1280
            height: 720
            visible: true
            title: "Minimal"
            Column {
                anchors.centerIn: parent
                spacing: 16
                Label { text: "A minimal window" }
                Button { text: "Continue" }
            }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, screenshot] {
        static bool seen = false;
        if (seen)
            return;
        seen = true;
        if (!screenshot.isEmpty() && !window->grabWindow().save(screenshot))
            std::fprintf(stderr, "minimal_window: cannot save %s\n", qPrintable(screenshot));
        QGuiApplication::quit();
    });
    return QGuiApplication::exec();
}
