// The dashboard below its greeting and the foot of the side bar are built just after the window's
// first frame: absent from that frame, then there, laid out and reachable by keyboard exactly as
// a dashboard built whole;
// a window that is never drawn keeps it away at most for the hold. The notice and the progress
// dialog come a frame later too, and show what was asked before they existed.
#include "main/first_frame.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "support/screen_harness.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kLaterParts[] = {"averageScoreCard", "averageTimeCard", "winnerCard",
                                   "studyNoteBanner",  "accountButton",   "themeButton",
                                   "copyrightLink",    "termsLink",       "privacyLink"};

// Scene rectangles of the parts built after the first frame, in the order of their names.
QList<QRectF> laterGeometry(const UiHarness& ui) {
    QList<QRectF> rects;
    for (const char* name : kLaterParts) {
        QQuickItem* item = ui.find(QLatin1String(name));
        rects << (item ? item->mapRectToScene(item->boundingRect()) : QRectF());
    }
    return rects;
}

// Items reached from the greeting's page by Tab, by objectName, until the focus comes round.
QStringList tabOrder(const UiHarness& ui) {
    QStringList names;
    QQuickItem* start = ui.window()->activeFocusItem();
    QQuickItem* item = start;
    for (int i = 0; i < 40 && item; ++i) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == start)
            break;
        if (!item->objectName().isEmpty())
            names << item->objectName();
    }
    return names;
}

} // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing held: a screen built without start-up is built whole.
    void openUnlessHeld() { QVERIFY(FirstFrame::isDrawn()); }

    // Started minimised or without a screen, the rest still comes once the hold ends.
    void aWindowNeverDrawnKeepsNothingAwayForLong() {
        FirstFrame watcher;
        QSignalSpy changed(&watcher, &FirstFrame::drawnChanged);
        FirstFrame::hold(50);
        QVERIFY(!watcher.drawn());
        QTRY_VERIFY_WITH_TIMEOUT(watcher.drawn(), 2000);
        QCOMPARE(changed.count(), 1);
    }

    void theLaterPartsFollowTheFirstFrame() {
        QList<QRectF> whole;
        QStringList wholeOrder;
        {
            UiHarness ui(1280, 720);
            QVERIFY2(ui.load(), qPrintable(ui.error()));
            whole = laterGeometry(ui);
            wholeOrder = tabOrder(ui);
        }
        QVERIFY(!whole.contains(QRectF()));
        QVERIFY2(wholeOrder.contains("studyNoteBanner"), qPrintable(wholeOrder.join(' ')));
        QVERIFY2(wholeOrder.contains("accountButton"), qPrintable(wholeOrder.join(' ')));

        // Held past the harness's own frames, then opened at the next one.
        FirstFrame::hold(60000);
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QVERIFY(ui.find("greetingName"));
        QVERIFY(ui.find("sideDownload"));
        for (const char* name : kLaterParts)
            QVERIFY2(!ui.find(QLatin1String(name)), name);

        FirstFrame::openAfterFirstFrame(ui.window());
        ui.window()->update();
        QTRY_VERIFY(ui.find("averageScoreCard") && ui.find("accountButton"));
        ui.settle();
        QCOMPARE(laterGeometry(ui), whole);
        QCOMPARE(tabOrder(ui), wholeOrder);
    }

    void whatWasAskedBeforeTheFirstFrameStillShows() {
        FirstFrame::hold(60000);
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        auto* snackBar =
            ui.engine().singletonInstance<SnackBar*>(qmlTypeId("Studyquill", 1, 0, "SnackBar"));
        QVERIFY(snackBar);
        snackBar->show(QStringLiteral("Saved before the first frame"), true);
        ui.navigator()->showLoading(QStringLiteral("Loading before the first frame"));
        ui.settle();
        QVERIFY(!ui.find("snackBarText"));
        QVERIFY(!ui.find("loadingText"));

        FirstFrame::openAfterFirstFrame(ui.window());
        ui.window()->update();
        QTRY_VERIFY(ui.find("snackBarText"));
        QCOMPARE(ui.find("snackBarText")->property("text").toString(),
                 QStringLiteral("Saved before the first frame"));
        QTRY_VERIFY(ui.find("loadingText"));
        QCOMPARE(ui.find("loadingText")->property("text").toString(),
                 QStringLiteral("Loading before the first frame"));
    }
};

QTEST_MAIN(FirstFrameTest)
#include "test_first_frame.moc"
