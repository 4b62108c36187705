// A start-up refusal reaches a person who started the program from a menu: a message box besides
// the line on the error stream, never in unattended runs, and closing it ends the program.
#include "host/startup_refusal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Checks the choice between a message box and the error stream alone, then takes a real box from
// display to exit code. The choice rests on three inputs: whether there is a terminal, the
// platform's name and whether the run is unattended. The box is a widget, so QTEST_MAIN is used to
// create the QApplication it needs.
class StartupRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void boxOnlyWhereNobodyReadsTheErrorStream_data() {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<bool>("box");
        QTest::newRow("from a menu, X11") << false << "xcb" << false << true;
        QTest::newRow("from a menu, Wayland") << false << "wayland" << false << true;
        QTest::newRow("from the Start menu") << false << "windows" << false << true;
        // Each row from here on changes one input of the first row, and that alone is enough to
        // suppress the box.
        QTest::newRow("from a terminal") << true << "xcb" << false << false;
        QTest::newRow("offscreen (tests)") << false << "offscreen" << false << false;
        QTest::newRow("minimal platform") << false << "minimal" << false << false;
        QTest::newRow("screenshot run") << false << "xcb" << true << false;
    }
    void boxOnlyWhereNobodyReadsTheErrorStream() {
        QFETCH(bool, terminal);
        QFETCH(QString, platform);
        QFETCH(bool, unattended);
        QFETCH(bool, box);
        QCOMPARE(host::refusalNeedsBox(terminal, platform, unattended), box);
    }

    void boxNamesTheReasonAndClosingItEndsWithCode1() {
        const QString reason = "Cannot open database /home/ada/Documents/stq_database_one: it is "
                               "not a Studyquill database";
        QMessageBox* box = host::showRefusal(reason);
        QVERIFY(box->isVisible());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QVERIFY(box->text().contains("cannot start"));
        QCOMPARE(box->informativeText(), reason);
        // exec() blocks, so the click is queued beforehand and happens once the loop runs. Closing
        // the box ends that loop with code 1.
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Close)->click(); });
        QCOMPARE(QApplication::exec(), 1);
    }
};

QTEST_MAIN(StartupRefusalTest)
#include "test_startup_refusal.moc"
