// Question images: fetched once over verified HTTPS from the track's folder, then shown from the
// cache; names from the service that could leave the cache folder are refused without a request.
// The service stand-in is the loopback HTTPS server of tests/support.
#include "render/image_download.h"
#include "render/question_image_cache.h"
#include "render/question_image_source.h"
#include "support/canned_https_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the opening signature is that of a PNG; the rest is filler. The tests compare bytes and
// never decode a picture, so the same body also serves for names ending in jpg.
const QByteArray kPicture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x42');

// A file that cannot be opened, including one with an empty path, gives empty bytes, so comparing
// with the picture fails.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Checks the question image cache and the plain image download against one HTTPS server that lives
// as long as the class. Its answer stays set until a test replaces it and its list of requests
// keeps growing, so a test sets the answer first, notes the count and then compares with that
// count. Coroutines are run to their end with waitFor, while image sources are polled until their
// status changes.
class QuestionImageCacheTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;
    // The cache gets a subfolder that is not created here, so a test can tell whether the cache
    // made it.
    QTemporaryDir m_dir;

    QString cacheFolder() const { return m_dir.filePath(QStringLiteral("cache")); }
    qsizetype requestCount() const { return m_server.requests().size(); }

private slots:
    void initTestCase() {
        // Moves the standard locations to test folders, away from the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_server.start());
    }
    // Runs before every test and every data row, so a picture fetched by one row cannot satisfy
    // the next from the cache.
    void init() { QDir(cacheFolder()).removeRecursively(); }

    void refusedWithoutRequest_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folders") << "utme"
                                        << "../../.ssh/id_rsa";
        QTest::newRow("dot dot alone") << "utme"
                                       << "..";
        // Two dots in a row are refused anywhere in the name, even where they do not form a parent
        // folder.
        QTest::newRow("dot dot inside") << "utme"
                                        << "a..png";
        QTest::newRow("slash") << "utme"
                               << "sub/fig.png";
        QTest::newRow("absolute") << "waec"
                                  << "/etc/passwd";
        QTest::newRow("backslash") << "putme"
                                   << R"(..\..\windows\win.ini)";
        QTest::newRow("drive letter") << "utme"
                                      << "C:evil.png";
        QTest::newRow("control character") << "utme" << QStringLiteral("fig\n1.png");
        // The length is given because a C string would end at the NUL and leave only "fig", a
        // different case.
        QTest::newRow("NUL") << "utme" << QString::fromLatin1("fig\0.png", 8);
        QTest::newRow("hidden file") << "utme"
                                     << ".profile";
        QTest::newRow("right-to-left override") << "utme" << QString::fromUtf8("fig\u202egnp.exe");
        QTest::newRow("too long") << "utme" << QString(300, QLatin1Char('a')) + ".png";
        QTest::newRow("empty name") << "utme"
                                    << "";
        // The name is acceptable here, so the refusal comes from the track alone.
        QTest::newRow("unknown track") << "jamb"
                                       << "fig.png";
    }
    void refusedWithoutRequest() {
        QFETCH(QString, track);
        QFETCH(QString, name);
        // The server would answer with a picture, so a name that slipped through would produce a
        // file and a counted request.
        m_server.answer(200, kPicture);
        const qsizetype before = requestCount();
        QuestionImageCache cache(cacheFolder());
        QCOMPARE(QCoro::waitFor(cache.localFile(track, name)), QString());
        QCOMPARE(requestCount(), before);
        // A refusal comes before the folder is created, not just before a file is written.
        QVERIFY(!QFileInfo::exists(cacheFolder()));
    }

    // Each track has its own folder on the service, and UTME's has no track part in its path.
    // Names are percent-encoded: the space becomes %20 and the dollar sign %24.
    void fetchedOnceThenFromCache_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("UTME") << "utme"
                              << "fig1.png" << QByteArray("/api/static/images/question/fig1.png")
                              << "png";
        QTest::newRow("WAEC, space in the name")
            << "waec"
            << "graph 2.jpg" << QByteArray("/api/waec/static/images/question/graph%202.jpg")
            << "jpg";
        // The extension "p$g" still goes to the service but not into the local file name, which
        // then has no suffix.
        QTest::newRow("post-UTME, odd extension kept out")
            << "putme"
            << "circuit.p$g" << QByteArray("/api/putme/static/images/question/circuit.p%24g") << "";
    }
    void fetchedOnceThenFromCache() {
        QFETCH(QString, track);
        QFETCH(QString, name);
        QFETCH(QByteArray, path);
        QFETCH(QString, suffix);
        m_server.answer(200, kPicture);
        const qsizetype before = requestCount();
        QuestionImageCache cache(cacheFolder());

        const QString file = QCoro::waitFor(cache.localFile(track, name));
        QCOMPARE(requestCount(), before + 1);
        const auto request = m_server.requests().last();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, path);
        // Pictures are requested without the user's credentials.
        QVERIFY(!request.headers.contains("authorization"));
        QCOMPARE(contents(file), kPicture);
        const QFileInfo info(file);
        QCOMPARE(info.absolutePath(), QFileInfo(cacheFolder()).absoluteFilePath());
        QCOMPARE(info.suffix(), suffix);
        // The local name is not built from the service's name; at most the extension carries over.
        QVERIFY(!info.fileName().contains(QFileInfo(name).baseName()));

        // The second call must return the same path without a request, so the count stays at one
        // more than before.
        QCOMPARE(QCoro::waitFor(cache.localFile(track, name)), file);
        QCOMPARE(requestCount(), before + 1);
    }

    // A failure gives an empty path and leaves no file. The same cache object then fetches again
    // and succeeds, so the failure is not remembered in memory either.
    void failedFetchIsNotKept() {
        QuestionImageCache cache(cacheFolder());
        m_server.answer(404, "not here");
        QCOMPARE(QCoro::waitFor(cache.localFile("utme", "late.png")), QString());
        QVERIFY(QDir(cacheFolder()).isEmpty());
        m_server.answer(200, kPicture);
        QCOMPARE(contents(QCoro::waitFor(cache.localFile("utme", "late.png"))), kPicture);
    }

    void simultaneousRequestsShareOneFetch() {
        QuestionImageCache cache(cacheFolder());
        m_server.answer(200, kPicture);
        const qsizetype before = requestCount();
        QuestionImageSource first(&cache, nullptr);
        QuestionImageSource second(&cache, nullptr);
        // Both names are set before the event loop runs again, so the second source asks while the
        // first fetch is still under way and has to join it.
        first.setName("shared.png");
        second.setName("shared.png");
        QCOMPARE(first.status(), QuestionImageSource::Loading);
        QTRY_COMPARE(first.status(), QuestionImageSource::Ready);
        QTRY_COMPARE(second.status(), QuestionImageSource::Ready);
        QCOMPARE(first.source(), second.source());
        QVERIFY(first.source().isLocalFile());
        QCOMPARE(requestCount(), before + 1);

        // An empty name takes the source back to Null and drops its old address.
        first.setName(QString());
        QCOMPARE(first.status(), QuestionImageSource::Null);
        QVERIFY(first.source().isEmpty());
    }

    void urlToImage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("picture") << "/api/static/images/forum/photo.jpg" << 200 << "jpg";
        // The status is not examined: an error page is saved like a picture.
        QTest::newRow("error page") << "/api/static/images/forum/gone.png" << 404 << "png";
        // The path is split at its dots and the second piece is taken: "/api/x", "tar", "gz" gives
        // tar.
        QTest::newRow("extension is the second piece") << "/api/x.tar.gz" << 200 << "tar";
        // The second piece is "b/", and its slash must go, or the suffix would change the folder
        // the file is written to. Without any dot the suffix falls back to img.
        QTest::newRow("no separator from the extension") << "/api/a.b/../../evil" << 200 << "b";
        QTest::newRow("no dot") << "/api/static/blob" << 200 << "img";
    }
    void urlToImage() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, suffix);
        m_server.answer(status, kPicture);
        const QString file = QCoro::waitFor(ImageDownload::urlToImage(path));
        const QFileInfo info(file);
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QCOMPARE(info.suffix(), suffix);
        // The file name before the suffix has to be a plain number, so nothing of the requested
        // path ends up in it.
        bool digits = false;
        info.completeBaseName().toLongLong(&digits);
        QVERIFY(digits);
        QCOMPARE(contents(file), kPicture);
        // These files go to the system's temporary folder, which the test's own temporary
        // directory does not clean up.
        QFile::remove(file);
    }

    void urlToImageOfEmptyPathAsksNothing() {
        const qsizetype before = requestCount();
        QCOMPARE(QCoro::waitFor(ImageDownload::urlToImage(QString())), QString());
        QCOMPARE(requestCount(), before);
    }
};

QTEST_GUILESS_MAIN(QuestionImageCacheTest)
#include "test_question_image_cache.moc"
