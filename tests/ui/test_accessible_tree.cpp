// What a screen reader gets from every screen of both route tables (and the dialogs): the rules
// of AccessibilityAudit (tests/support/accessibility_audit.h). A new screen is covered as soon as
// its route is in a table; it passes when its controls have roles and names of their own, its
// texts are Labels (or named by what holds them) and its password fields are PasswordFields.
// Prints, per screen, the controls found and how many lack a name.
#include "main/self_test.h"
#include "routes/navigator.h"
#include "support/accessibility_audit.h"
#include "support/screen_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <cstdio>

namespace {

// Puts a password into every password field shown, so that the audit can look for it.
void typeIntoPasswordFields(QQuickItem* item) {
    if (item->isVisible() && item->inherits("QQuickTextInput") &&
        item->property("echoMode").toInt() != 0)
        item->setProperty("text", QStringLiteral("Secret-Pass-42"));
    for (QQuickItem* child : item->childItems())
        typeIntoPasswordFields(child);
}

} // namespace

class AccessibleTreeTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenFollowsTheRules_data() {
        QTest::addColumn<int>("table");
        const QList<SelfTest::Table> tables = SelfTest::routeTables();
        for (int i = 0; i < tables.size(); ++i)
            QTest::newRow(qPrintable(tables[i].name)) << i;
    }
    void everyScreenFollowsTheRules() {
        QFETCH(int, table);
        const SelfTest::Table routes = SelfTest::routeTables().at(table);
        UiHarness ui(routes.size.width(), routes.size.height());
        ui.useRoutes(routes.routes, routes.desktop);
        QVERIFY2(ui.load(), qPrintable(ui.error()));

        QStringList faults;
        int controls = 0;
        int unnamed = 0;
        auto audit = [&](const QString& shown) {
            ui.settle();
            // Pages left behind are deleted later; a reader would not find them.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ui.settle();
            typeIntoPasswordFields(ui.window()->contentItem());
            ui.settle(1);
            const AccessibilityAudit found = AccessibilityAudit::of(ui.window());
            std::printf("%s %-44s controls %3d, without a name %3d\n", qPrintable(routes.name),
                        qPrintable(shown), found.controls, found.unnamed);
            controls += found.controls;
            unnamed += found.unnamed;
            for (const QString& fault : found.faults) {
                faults << QStringLiteral("%1 %2: %3").arg(routes.name, shown, fault);
                std::printf("  %s\n", qPrintable(fault));
            }
        };
        for (const Route& route : std::as_const(routes.routes)) {
            ui.navigator()->go(route.path, SelfTest::sampleArgument(route));
            audit(route.path);
        }
        ui.navigator()->go(QStringLiteral("/settings"));
        ui.navigator()->openDialog(QStringLiteral("deleteAccount"));
        audit(QStringLiteral("/settings + delete dialog"));
        ui.navigator()->go(QStringLiteral("/settings"));
        ui.navigator()->showLoading(QStringLiteral("Checking the screens..."));
        audit(QStringLiteral("/settings + progress dialog"));
        std::printf("%s total: controls %d, without a name %d, faults %d\n",
                    qPrintable(routes.name), controls, unnamed, int(faults.size()));
        std::fflush(stdout);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, printed above; the first: %2")
                                .arg(faults.size())
                                .arg(faults.value(0))));
    }

    // The review page of question markup: its texts are read, and each formula is in the tree
    // as words a student can follow, with its LaTeX as the description.
    void questionTextIsReadAndFormulasAreSpoken() {
        UiHarness ui(860, 2540);
        QVERIFY2(ui.loadPage(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/RenderPreview.qml")),
                 qPrintable(ui.error()));
        // The page stands alone in a test view; the application's window has its own title.
        ui.window()->setTitle(QStringLiteral("Question text"));
        const AccessibilityAudit found = AccessibilityAudit::of(ui.window());
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join(QLatin1Char('\n'))));

        int formulas = 0;
        for (QQuickItem* image : ui.findAll(QStringLiteral("formulaImage"))) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(image);
            QVERIFY(face);
            QAccessibleInterface* parent = face->parent();
            QVERIFY2(parent && parent->indexOfChild(face) >= 0, "in the tree");
            QVERIFY(!face->text(QAccessible::Name).isEmpty());
            QVERIFY2(!face->text(QAccessible::Name).contains(QLatin1Char('\\')),
                     qPrintable(face->text(QAccessible::Name)));
            QVERIFY(!face->text(QAccessible::Description).isEmpty());
            QVERIFY(face->text(QAccessible::Description) != face->text(QAccessible::Name));
            ++formulas;
        }
        QVERIFY(formulas > 0);
        // The typesetter's thread must be idle before the application goes.
        QTRY_VERIFY_WITH_TIMEOUT(ui.imagesReady(), 60000);
    }
};

QTEST_MAIN(AccessibleTreeTest)
#include "test_accessible_tree.moc"
