// The download screen offscreen: offline with an empty local bank each tab shows only its two
// notes; online the tiles come from the service, a tap downloads with a visible progress bar,
// and the tile ends showing its age. Any QML warning fails the test (UiHarness).
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/download/download_tab.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

QStringList tileNames(const UiHarness& ui) {
    QStringList names;
    for (QQuickItem* item : ui.visibleItems()) {
        if (item->objectName().startsWith(QLatin1String("tile_")))
            names << item->objectName();
    }
    return names;
}

} // namespace

class DownloadScreenTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;

    void openSignedIn(UiHarness& ui) {
        ui.prepare();
        QCOMPARE(
            await(rootHolder<UserProvider>()->loginTask("ada.obi@example.com", "practise-daily-1")),
            QString());
        QVERIFY2(ui.load(), qPrintable(ui.error()));
    }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void offlineWithAnEmptyBankShowsOnlyTheNotes_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("mobile") << 400;
    }
    void offlineWithAnEmptyBankShowsOnlyTheNotes() {
        QFETCH(int, width);
        UiHarness ui(width, width > 800 ? 720 : 800);
        openSignedIn(ui);
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        ui.navigator()->push("/download");
        for (const char* tab : {"utmeTab", "waecTab"}) {
            QVERIFY(ui.click(tab));
            QTRY_VERIFY(ui.find("downloadNotes"));
            ui.settle();
            QVERIFY(!ui.find("subjectsLoading"));
            QVERIFY(!ui.find("subjectsFailure"));
            QCOMPARE(tileNames(ui), QStringList());
        }
        QCOMPARE(ui.find("downloadBack") != nullptr, width < 801);
    }

    void aTapDownloadsWithAProgressBar() {
        DownloadTab::setStepPause(300ms);
        UiHarness ui;
        openSignedIn(ui);
        ui.navigator()->push("/download");
        QTRY_VERIFY_WITH_TIMEOUT(!tileNames(ui).isEmpty(), 30000);
        const QString tile = tileNames(ui).first();
        QTRY_VERIFY(
            !ui.find(tile)->findChild<QQuickItem*>("size")->property("text").toString().isEmpty());
        QVERIFY(ui.click(tile));
        QTRY_VERIFY(ui.find("progress"));
        QTRY_VERIFY_WITH_TIMEOUT(
            ui.find(tile)->property("subtitle").toString().startsWith("Downloaded "), 60000);
        QVERIFY(!ui.find("progress"));
        QVERIFY(ui.find(tile)->property("downloaded").toBool());
    }
};

QTEST_MAIN(DownloadScreenTest)
#include "test_download_screen.moc"
