// Screens as the router builds them, offscreen with the real QML module and small probe screens
// of this test: a route's argument reaches its screen in the desktop shell and in the mobile
// stack, and the self-test fails on a screen with a QML warning.
#include "main/self_test.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "models/subject.h"
#include "routes/navigator.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

using A = RouteArgument;

// The real home screen, plus probe screens compiled into this test under the module's folder.
QList<Route> probeRoutes(bool inShell) {
    Route home("/", "Home");
    home.file = MRoute::screenFile(QStringLiteral("Home"));
    Route map("/probe", "ArgumentProbe", A::QuestionCount);
    map.file = QStringLiteral("probes/ArgumentProbe.qml");
    Route record("/probe-record", "RecordProbe", A::Record, "Subject");
    record.file = QStringLiteral("probes/RecordProbe.qml");
    Route optional("/probe-optional", "RecordProbe", A::OptionalRecord, "Subject");
    optional.file = QStringLiteral("probes/RecordProbe.qml");
    QList<Route> routes{home, map, record, optional};
    for (qsizetype i = 1; i < routes.size(); ++i)
        routes[i].inShell = inShell;
    return routes;
}

} // namespace

class RouteScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void argumentReachesItsScreen_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("how");
        for (bool desktop : {true, false}) {
            for (const char* how : {"push", "go"})
                QTest::addRow("%s %s", desktop ? "desktop shell" : "mobile", how)
                    << desktop << QString(how);
        }
    }
    void argumentReachesItsScreen() {
        QFETCH(bool, desktop);
        QFETCH(QString, how);
        UiHarness ui(desktop ? 1280 : 400, desktop ? 720 : 800);
        ui.useRoutes(probeRoutes(desktop), desktop);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        auto open = [&](const QString& path, const QVariant& argument) {
            if (how == "push")
                ui.navigator()->push(path, argument);
            else
                ui.navigator()->go(path, argument);
            ui.settle();
        };

        open("/probe", QVariantMap{{"questions_count", 40}});
        QVERIFY(ui.find("argumentProbe"));
        QCOMPARE(ui.find("argumentProbe")->property("text").toString(),
                 R"({"questions_count":40})");
        QCOMPARE(ui.find("shellStack") != nullptr, desktop);

        // A record arrives as its value type.
        open("/probe-record", QVariant::fromValue(Subject(7, "Physics")));
        QVERIFY(ui.find("recordProbe"));
        QCOMPARE(ui.find("recordProbe")->property("text").toString(), "Physics");

        // A wrong argument never reaches the screen: the unknown-route page says why.
        open("/probe-record", QVariantMap{{"name", "Physics"}});
        QVERIFY(!ui.find("recordProbe"));
        QCOMPARE(ui.find("unknownRouteReason")->property("text").toString(),
                 "/probe-record needs a Subject");

        // An optional record left out gives the screen an empty one.
        open("/probe-optional", QVariant());
        QVERIFY(ui.find("recordProbe"));
        QCOMPARE(ui.find("recordProbe")->property("text").toString(), "");
    }

    // The self-test's walk over a table: clean for the real home screen, failing with the file
    // and the route of a screen that reads a property that does not exist.
    void selfTestFailsOnAQmlWarning() {
        TestProfile profile;
        Setting::setSettings();
        ServerConfig::insert();
        QList<Route> routes = probeRoutes(true).mid(0, 2);
        SelfTest::Table table{"probe", routes, true, QSize(1280, 720)};
        QCOMPARE(await(SelfTest::visit(table)), QStringList());

        Route broken("/broken", "BrokenScreen");
        broken.file = QStringLiteral("probes/BrokenScreen.qml");
        broken.inShell = true;
        table.routes << broken;
        const QStringList warnings = await(SelfTest::visit(table));
        QVERIFY(!warnings.isEmpty());
        for (const QString& warning : warnings) {
            QVERIFY2(warning.startsWith("probe /broken: ") && warning.contains("BrokenScreen.qml"),
                     qPrintable(warning));
        }
    }
};

QTEST_MAIN(RouteScreensTest)
#include "test_route_screens.moc"
