// The Linux title bar follows the desktop's colour scheme: on X11 the window asks for the dark or
// light variant (_GTK_THEME_VARIANT), read back from a real X server (Xvfb); the scheme comes
// from the settings portal on a private session bus, as a desktop serves it, and its changes.
#include "host/plugins/qt_window_manager.h"
#include "host/plugins/title_bar_variant.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace {

// The desktop's settings portal: the one value the host reads.
class SettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    std::atomic<uint> scheme = 1;

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QString());
        // Wrapped twice, as version 1 of the portal answers.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(scheme))));
    }
};

QProcess g_xserver;
QProcess g_bus;
QString g_busAddress;
QString g_skipReason;

// A private X server and session bus for this process, before Qt connects to either.
void startDesktop() {
    int display = 80;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
        ++display;
    g_xserver.start("Xvfb", {QStringLiteral(":%1").arg(display), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"});
    if (!g_xserver.waitForStarted(5000)) {
        g_skipReason = "Xvfb cannot start";
        return;
    }
    for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display));
         ++i)
        QThread::msleep(50);
    qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
    qputenv("QT_QPA_PLATFORM", "xcb");

    g_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
    if (!g_bus.waitForStarted(5000) || !g_bus.waitForReadyRead(5000)) {
        g_skipReason = "dbus-daemon cannot start";
        return;
    }
    g_busAddress = QString::fromLatin1(g_bus.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", g_busAddress.toLatin1());
    qunsetenv("STUDYQUILL_SYSTEM_THEME");
}

void stopDesktop() {
    for (QProcess* process : {&g_bus, &g_xserver}) {
        process->terminate();
        process->waitForFinished(5000);
    }
}

} // namespace

class TitleBarX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!g_skipReason.isEmpty())
            QSKIP(qPrintable(g_skipReason));
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        m_portalBus = QDBusConnection::connectToBus(g_busAddress, "portal");
        QVERIFY(m_portalBus.isConnected());
        QVERIFY(m_portalBus.registerObject("/org/freedesktop/portal/desktop", &m_portal,
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(m_portalBus.registerService("org.freedesktop.portal.Desktop"));
        // Its own thread (with what registering made for it): the host's read blocks the main
        // thread until the portal answers.
        m_portal.moveToThread(&m_portalThread);
        m_portalThread.start();
    }

    void cleanupTestCase() {
        m_portalThread.quit();
        m_portalThread.wait();
    }

    void followsTheDesktopScheme() {
        m_portal.scheme = 1;
        host::QtWindowManager manager;
        // A plain native window: the request is the same, and no graphics driver is loaded.
        QWindow window;
        manager.attach(&window);
        QCOMPARE(host::requestedTitleBarVariant(&window), QByteArray("dark"));
        QVERIFY(manager.systemPrefersDark());

        struct Step {
            uint scheme;
            QByteArray variant;
        };
        // 0 is "no preference": the palette of the desktop decides, light under Xvfb.
        const Step steps[] = {{2, "light"}, {1, "dark"}, {0, "light"}};
        for (const Step& step : steps) {
            changeScheme(step.scheme);
            QTRY_COMPARE(host::requestedTitleBarVariant(&window), step.variant);
        }
    }

private:
    // What the portal sends when the desktop's scheme changes.
    void changeScheme(uint scheme) {
        m_portal.scheme = scheme;
        QDBusMessage changed = QDBusMessage::createSignal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        changed << QString("org.freedesktop.appearance") << QString("color-scheme")
                << QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme)));
        QVERIFY(m_portalBus.send(changed));
    }

    SettingsPortal m_portal;
    QThread m_portalThread;
    QDBusConnection m_portalBus{QString()};
};

int main(int argc, char** argv) {
    startDesktop();
    int result = 0;
    {
        QApplication application(argc, argv);
        TitleBarX11Test test;
        result = QTest::qExec(&test, argc, argv);
    }
    stopDesktop();
    return result;
}
#include "test_title_bar_x11.moc"
