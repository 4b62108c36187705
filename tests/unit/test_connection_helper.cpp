// The connectivity test: no network means no DNS query at all; a host that does not resolve
// means no connection.
#include "services/network/connection_helper.h"
#include "support/await.h"
#include "support/test_profile.h"

#include <QTest>

class ConnectionHelperTest : public QObject {
    Q_OBJECT

private slots:
    void noNetworkAsksNoDns() {
        TestProfile profile;
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // The counter is static and other tests in the process raise it too, so the test compares
        // against its value beforehand instead of against zero.
        const int lookups = ConnectionHelper::dnsLookups();
        QVERIFY(!await(ConnectionHelper::hasConnection()));
        QCOMPARE(ConnectionHelper::dnsLookups(), lookups);
        // The negative answer must come from asking the platform, and asking it exactly once.
        QCOMPARE(profile.platform().connectivity->checks, 1);
    }

    void hostThatDoesNotResolveIsNoConnection() {
        TestProfile profile;
        // .invalid never resolves (RFC 6761).
        qputenv("STUDYQUILL_SERVICE_HOST", "api.studyquill.invalid");
        const int lookups = ConnectionHelper::dnsLookups();
        QVERIFY(!await(ConnectionHelper::hasConnection()));
        // One more than before: the lookup was really tried, and it was not repeated after it
        // failed.
        QCOMPARE(ConnectionHelper::dnsLookups(), lookups + 1);
    }

    void resolvingHostIsAConnection() {
        TestProfile profile;
        // A numeric host followed by a port, so the setting must be accepted with its port
        // attached.
        qputenv("STUDYQUILL_SERVICE_HOST", "127.0.0.1:8443");
        QVERIFY(await(ConnectionHelper::hasConnection()));
    }
};

QTEST_GUILESS_MAIN(ConnectionHelperTest)
#include "test_connection_helper.moc"
