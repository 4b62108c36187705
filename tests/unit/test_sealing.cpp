// The protected form of the stored password and token, and the key behind it: a file only the
// user can read when no keyring answers (the tests force the file).
#include "helpers/secrets/key_store.h"
#include "helpers/secrets/sealed_text.h"
#include "helpers/secrets/sealing_error.h"
#include "support/await.h"
#include "support/test_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Every permission bit of group and others. The owner's bits are left out, as the tests make no
// demand on them.
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

// The order is the same throughout: a TestProfile gives the test its own directory,
// KeyStore::ensureLoaded makes the key available, and only then can SealedText seal or open. The
// key is held in memory between calls, so tests about the key file call KeyStore::forget before
// loading again.
class SealingTest : public QObject {
    Q_OBJECT

private slots:
    void sealedTextsOpenAgainAndNeverRepeat_data() {
        QTest::addColumn<QString>("plain");
        QTest::newRow("password") << "correct horse battery";
        QTest::newRow("bearer token") << "Bearer 0f1e2d3c4b5a69788796a5b4c3d2e1f0";
        QTest::newRow("empty") << "";
        QTest::newRow("non-Latin") << "Ọmọ́ 𝛑 ≠ 3";
    }
    void sealedTextsOpenAgainAndNeverRepeat() {
        QFETCH(QString, plain);
        TestProfile profile;
        await(KeyStore::ensureLoaded());
        const QString first = SealedText::seal(plain);
        const QString second = SealedText::seal(plain);
        QVERIFY(first.startsWith("sq1:"));
        QVERIFY(first != second); // a fresh nonce per value
        // The empty text is contained in any string, so the check would fail for it without
        // reason.
        if (!plain.isEmpty())
            QVERIFY(!first.contains(plain));
        QCOMPARE(SealedText::open(first), plain);
        QCOMPARE(SealedText::open(second), plain);
    }

    // The words flip and foreign are markers. Their real texts need a loaded key, which does not
    // exist yet when the rows are built, so the test puts them in later.
    void damagedOrForeignTextsDoNotOpen_data() {
        QTest::addColumn<QString>("stored");
        // A text without the sq1: mark must be refused, not handed back as if it were a plain
        // value.
        QTest::newRow("plain text") << "hunter22";
        QTest::newRow("no base64") << "sq1:@@@@";
        QTest::newRow("too short") << "sq1:AAAA";
        QTest::newRow("flipped byte") << "flip";
        QTest::newRow("another machine's key") << "foreign";
    }
    void damagedOrForeignTextsDoNotOpen() {
        QFETCH(QString, stored);
        QString foreign;
        {
            // The first profile ends with this block, before the second one starts. The text is
            // thus sealed with a key the second profile does not have.
            TestProfile other;
            await(KeyStore::ensureLoaded());
            foreign = SealedText::seal("secret");
        }
        TestProfile profile;
        await(KeyStore::ensureLoaded());
        if (stored == "foreign")
            stored = foreign;
        if (stored == "flip") {
            // Skips the four characters of the sq1: mark, so that what is decoded is the sealed
            // bytes alone.
            QByteArray box = QByteArray::fromBase64(SealedText::seal("secret").mid(4).toLatin1());
            // Changes a single bit of the last byte. The length and the base64 form stay valid, so
            // the contents themselves must be checked on opening.
            box[box.size() - 1] = char(box.at(box.size() - 1) ^ 1);
            stored = "sq1:" + QString::fromLatin1(box.toBase64());
        }
        QVERIFY_THROWS_EXCEPTION(SealingError, SealedText::open(stored));
    }

    // Earlier tests have loaded a key, so this also requires that a new profile starts without one
    // in memory.
    void nothingIsSealedBeforeTheKeyIsLoaded() {
        TestProfile profile;
        QVERIFY_THROWS_EXCEPTION(SealingError, SealedText::seal("x"));
    }

    void keyFileIsTheUsersAloneAndLasts() {
        TestProfile profile;
        await(KeyStore::ensureLoaded());
        const QString path = KeyStore::keyFilePath();
        QVERIFY2(path.startsWith(profile.dir()), qPrintable(path));
        // The file holds the bare key and nothing else, so its size is a sufficient sign of
        // damage.
        QCOMPARE(QFileInfo(path).size(), KeyStore::kKeySize);
        QCOMPARE(QFile::permissions(path) & kOthers, QFile::Permissions());
        QCOMPARE(QFile::permissions(QFileInfo(path).absolutePath()) & kOthers,
                 QFile::Permissions());

        // The next start reads the same key, so what was sealed still opens.
        const QString sealed = SealedText::seal("kept");
        // Without this the key still in memory could hide a file that was never written or cannot
        // be read.
        KeyStore::forget();
        await(KeyStore::ensureLoaded());
        QCOMPARE(SealedText::open(sealed), "kept");
    }

    // Wider permissions are repaired by the next load and are not treated as an error; the key
    // stays in use.
    void readableKeyFileIsMadePrivate() {
        TestProfile profile;
        await(KeyStore::ensureLoaded());
        const QString path = KeyStore::keyFilePath();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        KeyStore::forget();
        await(KeyStore::ensureLoaded());
        QCOMPARE(QFile::permissions(path) & kOthers, QFile::Permissions());
    }

    // A file of the wrong size, here five bytes, must stop the load. Replacing it with a new key
    // would make what was sealed earlier impossible to open.
    void damagedKeyFileFailsTheLoad() {
        TestProfile profile;
        await(KeyStore::ensureLoaded());
        QFile file(KeyStore::keyFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("short");
        // Closing writes the buffered bytes out, so the load below sees the short file.
        file.close();
        KeyStore::forget();
        QVERIFY_THROWS_EXCEPTION(SealingError, await(KeyStore::ensureLoaded()));
    }
};

QTEST_GUILESS_MAIN(SealingTest)
#include "test_sealing.moc"
