// The network of start-up is held until the window's first frame, or at most for its limit, and
// is open when nobody holds it.
#include "services/network/network_start.h"

#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace {

// Starts a task that waits for the network and reports when it may go.
std::shared_ptr<bool> waitForNetwork() {
    auto released = std::make_shared<bool>(false);
    [](std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await NetworkStart::ready();
        *flag = true;
    }(released);
    return released;
}

} // namespace

class NetworkStartTest : public QObject {
    Q_OBJECT

private slots:
    void openUnlessHeld() {
        QVERIFY(NetworkStart::isOpen());
        QVERIFY(*waitForNetwork());
    }

    void heldUntilTheFirstFrame() {
        QQuickWindow window;
        NetworkStart::hold(60000);
        NetworkStart::openAfterFirstFrame(&window);
        const auto released = waitForNetwork();
        QTest::qWait(50);
        QVERIFY(!*released);
        QVERIFY(!NetworkStart::isOpen());
        emit window.frameSwapped();
        QTRY_VERIFY(*released);
        QVERIFY(NetworkStart::isOpen());
        // Later frames change nothing.
        emit window.frameSwapped();
        QVERIFY(NetworkStart::isOpen());
    }

    void aWindowNeverDrawnOpensItAtTheLimit() {
        NetworkStart::hold(100);
        const auto released = waitForNetwork();
        QVERIFY(!*released);
        QTRY_VERIFY_WITH_TIMEOUT(*released, 5000);
    }
};

QTEST_MAIN(NetworkStartTest)
#include "test_network_start.moc"
