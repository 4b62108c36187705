// The router and the dashboards on screen, offscreen with the real QML module: the table chosen
// at start, the home screen's layout switch, where the signed-out entries lead, the theme that
// survives a restart, the notice's place, and an accessible name on everything pressable.
#include "main/program_icon.h"
#include "models/setting.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <utility>

namespace {

// An item for which Qt offers no accessible interface gives an empty string, so the caller's
// emptiness check fails it just like an item whose name was left blank.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

// inherits() compares class names up the meta-object chain, so Qt Quick's private headers are not
// needed and types derived from these three match too. Pointer handlers are not items, so a
// control built on one alone is not seen here.
bool isPressable(QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickMouseArea");
}

} // namespace

// The reference service is shared by all tests of the class, while each test that needs a window
// builds its own UiHarness on the stack and loads it before using the navigator. Tests therefore
// start from the home page and need no particular order among themselves.
class NavigationScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

private slots:
    // QtTest runs this once before the first test; if the service does not start, no test function
    // is run.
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
        // The resize comes after load(), when the route table has been picked, and settle() lets
        // the new width take effect before isDesktop() is read. In the first row 1280 shrinks to
        // 700 and the answer must still be true.
        ui.window()->resize(laterWidth, 720);
        ui.settle();
        QCOMPARE(ui.navigator()->isDesktop(), desktop);
        ui.navigator()->push("/settings");
        ui.settle();
        QVERIFY(ui.find("settings"));
        // Only the desktop table puts the settings in the shell, beside the first column.
        QCOMPARE(ui.find("shellStack") != nullptr, desktop);
        // The login page covers the window in both tables: on desktop, the first column that stood
        // beside the settings must be gone.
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
        // The position is taken in window coordinates, since x() alone is relative to the parent.
        // At 300 the page starts beside the first column instead of lying over it.
        QCOMPARE(settings->mapToScene(QPointF(0, 0)).x(), 300.0);
        QVERIFY(!ui.find("settingsBack"));
    }

    // The widths tried, 1000 and 700, lie on either side of the switch; the 801 row of
    // dashboardCardsWrap covers the lowest wide width.
    void homeSwitchesLayoutAt801() {
        UiHarness ui(1000, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.find("dashboardDesktop"));
        QVERIFY(ui.find("firstColumn"));
        ui.window()->resize(700, 720);
        ui.settle();
        QVERIFY(ui.find("dashboardMobile"));
        QVERIFY(!ui.find("firstColumn"));
        // The layout follows the window live, the route table does not: at 700 the mobile
        // dashboard shows while the navigator still works with the desktop table.
        QVERIFY(ui.navigator()->isDesktop());
    }

    void signedOutEntries_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        // Each name serves as both the row's title and the object name to click. QtTest turns a
        // streamed C string into a QString, which is what the column's type asks for.
        for (const char* name : {"sideDashboard", "sideUtme", "sidePostUtme", "sideWaec",
                                 "sideSettings", "sideDownload", "accountButton"})
            QTest::newRow(name) << 1280 << name << "/entry"
                                << "entry";
        for (const char* name : {"tileUtme", "tilePostUtme", "tileWaec", "tileDownload",
                                 "tileSettings", "greetingBanner"})
            QTest::newRow(name) << 400 << name << "/entry"
                                << "entry";
        // Forum and study notes need no account.
        QTest::newRow("sideForum") << 1280 << "sideForum"
                                   << "/articles"
                                   << "articleScreen";
        QTest::newRow("sideStudyNotes") << 1280 << "sideStudyNotes"
                                        << "/study-note"
                                        << "studyNoteScreen";
        QTest::newRow("tileForum") << 400 << "tileForum"
                                   << "/articles"
                                   << "articleScreen";
    }
    void signedOutEntries() {
        QFETCH(int, width);
        QFETCH(QString, entry);
        QFETCH(QString, location);
        QFETCH(QString, screen);
        UiHarness ui(width, width > 800 ? 720 : 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY2(ui.click(entry), qPrintable(entry));
        // The study notes open once their list was asked for.
        QTRY_COMPARE(ui.navigator()->location(), location);
        QTRY_VERIFY(ui.find(screen) != nullptr);
        QVERIFY(ui.find("unknownRoute") == nullptr);
    }

    // Two clicks arrive before the notes have opened and a third after; together they may add only
    // one page.
    void studyNotesOpenOnce() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.click("sideStudyNotes"));
        QVERIFY(ui.click("sideStudyNotes"));
        QTRY_COMPARE(ui.navigator()->location(), "/study-note");
        QVERIFY(ui.click("sideStudyNotes"));
        // A second push could arrive late, after the location already matches, so the depth is
        // read only after a pause. It must be 2, home and the notes; a repeated push would make it
        // 3 or more.
        QTest::qWait(300);
        QCOMPARE(ui.navigator()->depth(), 2);
    }

    void themeFlipIsStoredAndRestored() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QCOMPARE(Setting::getTheme(), 0);
        // The colour is copied before the flip, so it can be compared after the restart; the
        // window and the providers are asked for anew each time.
        const QColor light = ui.window()->color();
        QVERIFY(ui.click("themeButton"));
        QCOMPARE(Setting::getTheme(), 1);
        QVERIFY(ui.app()->holder<ThemeProvider>()->isDark());
        QVERIFY(ui.restart());
        QVERIFY(ui.app()->holder<ThemeProvider>()->isDark());
        QTRY_VERIFY(ui.window()->color() != light);
        // The flip back shows that a stored 1 is overwritten by 0, and that the light theme also
        // comes back from the store.
        QVERIFY(ui.click("themeButton"));
        QCOMPARE(Setting::getTheme(), 0);
        QVERIFY(ui.restart());
        QVERIFY(!ui.app()->holder<ThemeProvider>()->isDark());
    }

    // Beside the first column the bar runs from 300 to 1260, leaving 20 pixels at the right of a
    // 1280 window. Without the column it is centred: (1280 - 960) / 2 = 160. The numbers are
    // written as 0.0 or 800.0 because QtTest rejects an int in a qreal column.
    void snackBarPlacement_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("barWidth");
        QTest::newRow("800") << 800 << "/" << 0.0 << 800.0;
        QTest::newRow("1280 beside the first column") << 1280 << "/" << 300.0 << 960.0;
        QTest::newRow("1280 in the shell") << 1280 << "/settings" << 300.0 << 960.0;
        QTest::newRow("1280 on the entry, in the shell") << 1280 << "/entry" << 300.0 << 960.0;
        // The sign-in pages cover the window: no first column to sit beside.
        QTest::newRow("1280 on login, centred") << 1280 << "/login" << 160.0 << 960.0;
        QTest::newRow("1280 on registration, centred") << 1280 << "/register" << 160.0 << 960.0;
    }
    void snackBarPlacement() {
        QFETCH(int, width);
        QFETCH(QString, path);
        QFETCH(qreal, x);
        QFETCH(qreal, barWidth);
        UiHarness ui(width, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        // The harness already starts on the home page, so only other paths are pushed.
        if (path != "/")
            ui.navigator()->push(path);
        ui.settle();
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

    // On the wide entry page the side bar's "Dashboard" leads to the entry again: the page's own
    // back control leads to the dashboard. Keyboard only: Tab reaches it, Space presses it.
    void entryLeadsBack() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.click("sideDashboard"));
        QCOMPARE(ui.navigator()->location(), "/entry");
        ui.settle();
        QQuickItem* back = ui.find("entryBack");
        QVERIFY(back);
        // The limit of 40 presses ends the loop if Tab never gets there; the check after it tells
        // the two outcomes apart.
        for (int press = 0; press < 40 && !back->hasActiveFocus(); ++press)
            QTest::keyClick(ui.window(), Qt::Key_Tab);
        QVERIFY(back->hasActiveFocus());
        QTest::keyClick(ui.window(), Qt::Key_Space);
        QTRY_COMPARE(ui.navigator()->location(), QString("/"));
        // Depth 1 means that home alone is left; a dashboard opened on top of the entry would make
        // the stack deeper.
        QCOMPARE(ui.navigator()->depth(), 1);
        QVERIFY(ui.find("dashboardDesktop"));
    }

    // A visitor on the wide dashboard sees a call to sign up or log in, reachable by Tab; it
    // goes once someone is signed in.
    void visitorCallOnTheWideDashboard() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.settle();
        QVERIFY(ui.find("visitorCall"));
        // std::pair deduces const char* for both members, so names of different lengths still give
        // one type for the list.
        for (const auto& [button, path] :
             {std::pair{"visitorSignUp", "/register"}, std::pair{"visitorLogin", "/login"}}) {
            QQuickItem* target = ui.find(button);
            QVERIFY2(target, button);
            for (int press = 0; press < 40 && !target->hasActiveFocus(); ++press)
                QTest::keyClick(ui.window(), Qt::Key_Tab);
            QVERIFY2(target->hasActiveFocus(), button);
            QTest::keyClick(ui.window(), Qt::Key_Space);
            QTRY_COMPARE(ui.navigator()->location(), QString(path));
            // The page just opened has to make way for the dashboard, where the next button is
            // looked up afresh.
            ui.navigator()->go("/");
            ui.settle();
        }
        // waitFor runs the event loop until the login coroutine ends; an empty result means that
        // it succeeded.
        QCOMPARE(QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask("ada.obi@example.com",
                                                                            "practise-daily-1")),
                 QString());
        ui.settle();
        QVERIFY(!ui.find("visitorCall"));
    }

    // Between 801 and about 1190 pixels the four cards do not fit one line: they wrap, and
    // every card lies inside the content area (the support card is reachable at 1024).
    void dashboardCardsWrap_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("801") << 801 << 2;
        QTest::newRow("1024") << 1024 << 2;
        QTest::newRow("1190") << 1190 << 1;
        QTest::newRow("1280") << 1280 << 1;
    }
    void dashboardCardsWrap() {
        QFETCH(int, width);
        QFETCH(int, lines);
        UiHarness ui(width, 768);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QCOMPARE(QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask("ada.obi@example.com",
                                                                            "practise-daily-1")),
                 QString());
        ui.settle();
        QQuickItem* page = ui.find("dashboardDesktop");
        QVERIFY(page);
        const qreal right = page->mapToScene(QPointF(page->width(), 0)).x();
        // Cards on one line share the same top, so the number of different tops is the number of
        // lines: four cards at two heights give 2. The values are compared exactly, so even a
        // slight offset within a line would count as another line.
        QSet<qreal> tops;
        for (const char* name :
             {"averageScoreCard", "averageTimeCard", "winnerCard", "supportCard"}) {
            QQuickItem* card = ui.find(name);
            QVERIFY2(card, name);
            const QRectF shown = card->mapRectToScene(card->boundingRect());
            // Scene coordinates make the cards comparable wherever they are nested. Each must keep
            // 48 pixels from the page's right edge and stay clear of the first column's 300; with
            // the page ending at the window's edge, 1024 leaves 1024 - 300 - 48 = 676 pixels for
            // them.
            QVERIFY2(shown.right() <= right - 48, name);
            QVERIFY2(shown.left() >= 300, name);
            tops.insert(shown.top());
        }
        QCOMPARE(tops.size(), lines);
    }

    // The window carries the program's logo rather than the platform's blank icon.
    void programIconIsTheLogo() {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        // Without an image of exactly this size, pixmap(32) could scale another one and blend the
        // pixel compared below.
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // Above the open book, the logo's green square.
        QCOMPARE(icon.pixmap(32).toImage().pixelColor(16, 4), QColor("#185016"));
    }

    // Two widths times nine paths give 18 rows, titled like "400 /login".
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
            // A name made only of spaces counts as missing. The check leaves the test at the first
            // nameless item, so a failure reports one item by class and object name, and others
            // may follow once it has a name.
            QVERIFY2(!accessibleName(item).trimmed().isEmpty(),
                     qPrintable(QString("%1 (%2)").arg(item->metaObject()->className(),
                                                       item->objectName())));
        }
        // A page with nothing pressable would pass the loop without a single check, so an empty
        // count is a failure.
        QVERIFY(checked > 0);
    }
};

// QTEST_MAIN creates the application object that windows and pixmaps need. The moc output included
// after it needs the full class definition, because Q_OBJECT is used in a source file.
QTEST_MAIN(NavigationScreensTest)
#include "test_navigation_screens.moc"
