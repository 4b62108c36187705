// The Linux host: its plug-ins in the same order as the Windows host's, the window shown at its
// first frame, and its size in physical pixels from the screen's scale.
#include "host/plugin_order.h"
#include "host/plugins/qt_window_manager.h"
#include "host/register_plugins.h"

#include <QApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class HostWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pluginsInTheOrderOfBothHosts() {
        platform::PluginRegistry registry;
        host::registerPlugins(registry, QDir::tempPath(), {});
        const QStringList expected = {
            "audio_playback", "connectivity_state", "file_selection", "push_messaging_core",
            "permissions",    "screen_geometry",    "sharing",        "link_opening",
            "window_control", "display_wake_lock"};
        QCOMPARE(registry.names(), expected);
        QStringList windows;
        for (const std::string_view name : host::kPluginOrder)
            windows << QString::fromLatin1(name.data(), qsizetype(name.size()));
        QCOMPARE(windows, expected);
    }

    void shownOnlyAtTheFirstFrameAtTheScreensScale() {
        QList<QWindow*> hooked;
        host::QtWindowManager manager([&hooked](QWindow* window) { hooked << window; });
        // Requests made before the window exists wait for it, as start-up makes them.
        manager.setSize(QSizeF(1280, 720));
        manager.center();
        manager.show();

        QQuickWindow window;
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        manager.attach(&window);
        QVERIFY(window.isVisible());
        QCOMPARE(window.opacity(), 0.0);
        QVERIFY(hooked.isEmpty());

        QVERIFY(frames.wait(10000));
        QCOMPARE(window.opacity(), 1.0);
        QCOMPARE(hooked, QList<QWindow*>{&window});
        window.update();
        QVERIFY(frames.wait(10000));
        QCOMPARE(hooked.size(), 1);

        // 1280 x 720 logical pixels on a screen at 150 %.
        QCOMPARE(window.devicePixelRatio(), 1.5);
        QCOMPARE(window.size(), QSize(1280, 720));
        QCOMPARE(window.size() * window.devicePixelRatio(), QSize(1920, 1080));
        // Centred, to the rounding of logical pixels at 150 %.
        const QPoint offCentre =
            window.geometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    }
};

int main(int argc, char** argv) {
    // A screen at 150 %, as Qt scales for one.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication application(argc, argv);
    HostWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_host_window.moc"
