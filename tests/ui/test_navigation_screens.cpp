// The router and the dashboards on screen, offscreen with the real QML module: the table chosen
// at start, the home screen's layout switch, where the signed-out entries lead, the theme that
// survives a restart, the notice's place, and an accessible name on everything pressable.
#include "models/setting.h"
#include "providers/theme_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

namespace {

QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

bool isPressable(QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickMouseArea");
}

} // namespace

class NavigationScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void tableChosenAtStartIsKept_data() {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<int>("laterWidth");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop stays after narrowing") << 1280 << 700 << true;
        QTest::newRow("mobile stays after widening") << 700 << 1280 << false;
    }
    void tableChosenAtStartIsKept() {
        QFETCH(int, startWidth);
        QFETCH(int, laterWidth);
        QFETCH(bool, desktop);
        UiHarness ui(startWidth, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.window()->resize(laterWidth, 720);
        ui.settle();
        QCOMPARE(ui.navigator()->isDesktop(), desktop);
        ui.navigator()->push("/settings");
        ui.settle();
        QVERIFY(ui.find("settings"));
        // Only the desktop table puts the settings in the shell, beside the first column.
        QCOMPARE(ui.find("shellStack") != nullptr, desktop);
        ui.navigator()->push("/login");
        ui.settle();
        QVERIFY(ui.find("login"));
        QVERIFY(!ui.find("firstColumn"));
    }

    void desktopShellKeepsTheFirstColumn() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/settings");
        ui.settle();
        QVERIFY(ui.find("firstColumn"));
        QQuickItem* settings = ui.find("settings");
        QVERIFY(settings);
        QCOMPARE(settings->mapToScene(QPointF(0, 0)).x(), 300.0);
        QVERIFY(!ui.find("settingsBack"));
    }

    void homeSwitchesLayoutAt801() {
        UiHarness ui(1000, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.find("dashboardDesktop"));
        QVERIFY(ui.find("firstColumn"));
        ui.window()->resize(700, 720);
        ui.settle();
        QVERIFY(ui.find("dashboardMobile"));
        QVERIFY(!ui.find("firstColumn"));
        QVERIFY(ui.navigator()->isDesktop());
    }

    void signedOutEntries_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("unknownPage");
        for (const char* name : {"sideDashboard", "sideUtme", "sidePostUtme", "sideWaec",
                                 "sideSettings", "sideDownload", "accountButton"})
            QTest::newRow(name) << 1280 << name << "/entry" << false;
        for (const char* name : {"tileUtme", "tilePostUtme", "tileWaec", "tileDownload",
                                 "tileSettings", "greetingBanner"})
            QTest::newRow(name) << 400 << name << "/entry" << false;
        // Forum and study notes need no account; their screens are not there yet.
        QTest::newRow("sideForum") << 1280 << "sideForum"
                                   << "/articles" << true;
        QTest::newRow("sideStudyNotes") << 1280 << "sideStudyNotes"
                                        << "/study-note" << true;
        QTest::newRow("tileForum") << 400 << "tileForum"
                                   << "/articles" << true;
    }
    void signedOutEntries() {
        QFETCH(int, width);
        QFETCH(QString, entry);
        QFETCH(QString, location);
        QFETCH(bool, unknownPage);
        UiHarness ui(width, width > 800 ? 720 : 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY2(ui.click(entry), qPrintable(entry));
        QCOMPARE(ui.navigator()->location(), location);
        QCOMPARE(ui.find("unknownRoute") != nullptr, unknownPage);
        QCOMPARE(ui.find("entry") != nullptr, !unknownPage);
        if (unknownPage) {
            QCOMPARE(ui.find("unknownRoutePath")->property("text").toString(), location);
        }
    }

    void studyNotesOpenOnce() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.click("sideStudyNotes"));
        QVERIFY(ui.click("sideStudyNotes"));
        QCOMPARE(ui.navigator()->location(), "/study-note");
        QCOMPARE(ui.navigator()->depth(), 2);
    }

    void themeFlipIsStoredAndRestored() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QCOMPARE(Setting::getTheme(), 0);
        const QColor light = ui.window()->color();
        QVERIFY(ui.click("themeButton"));
        QCOMPARE(Setting::getTheme(), 1);
        QVERIFY(ui.app()->holder<ThemeProvider>()->isDark());
        QVERIFY(ui.restart());
        QVERIFY(ui.app()->holder<ThemeProvider>()->isDark());
        QTRY_VERIFY(ui.window()->color() != light);
        QVERIFY(ui.click("themeButton"));
        QCOMPARE(Setting::getTheme(), 0);
        QVERIFY(ui.restart());
        QVERIFY(!ui.app()->holder<ThemeProvider>()->isDark());
    }

    void snackBarPlacement_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("barWidth");
        QTest::newRow("800") << 800 << 0.0 << 800.0;
        QTest::newRow("1280") << 1280 << 300.0 << 960.0;
    }
    void snackBarPlacement() {
        QFETCH(int, width);
        QFETCH(qreal, x);
        QFETCH(qreal, barWidth);
        UiHarness ui(width, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.app()->holder<SnackBar>()->show("Password reset successful", true);
        ui.settle();
        // The card itself, not only its transparent container, takes the place the rule gives.
        for (const char* name : {"snackBar", "snackBarCard"}) {
            QQuickItem* bar = ui.find(name);
            QVERIFY2(bar, name);
            QCOMPARE(bar->mapToScene(QPointF(0, 0)).x(), x);
            QCOMPARE(bar->width(), barWidth);
        }
        QCOMPARE(ui.find("snackBarText")->property("text").toString(), "Password reset successful");
    }

    void everythingPressableHasAName_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("path");
        for (int width : {1280, 400}) {
            for (const char* path :
                 {"/", "/entry", "/login", "/register", "/forgot-password", "/reset-password",
                  "/update-password", "/settings", "/articles"})
                QTest::addRow("%d %s", width, path) << width << path;
        }
    }
    void everythingPressableHasAName() {
        QFETCH(int, width);
        QFETCH(QString, path);
        UiHarness ui(width, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        if (path != "/")
            ui.navigator()->push(path);
        ui.settle();
        int checked = 0;
        for (QQuickItem* item : ui.visibleItems()) {
            if (!isPressable(item))
                continue;
            ++checked;
            QVERIFY2(!accessibleName(item).trimmed().isEmpty(),
                     qPrintable(QString("%1 (%2)").arg(item->metaObject()->className(),
                                                       item->objectName())));
        }
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(NavigationScreensTest)
#include "test_navigation_screens.moc"
