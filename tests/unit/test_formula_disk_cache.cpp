// Typeset formulas kept on disk: found again by a new renderer (as after a restart) without
// MathJax, keyed by everything that shapes the picture and by the typesetter's version, a broken
// or foreign file typeset again, the folder kept within its bound; and formulas typeset ahead,
// with a formula asked for on screen going before the rest.
#include "render/formula_disk_cache.h"
#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

QImage finished(QFuture<QImage> future) {
    future.waitForFinished();
    return future.isCanceled() ? QImage() : future.result();
}

QImage solidImage(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

qint64 folderBytes(const QString& path) {
    qint64 total = 0;
    for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}

} // namespace

class FormulaDiskCacheTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString folder() const { return m_dir.filePath(QStringLiteral("formulas")); }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void init() { QDir(folder()).removeRecursively(); }

    void defaultFolderIsTheCacheLocation() {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QCOMPARE(FormulaDiskCache::defaultDirectory(),
                 QDir(base).filePath(QStringLiteral("formulas")));
    }

    // A second renderer on the same folder (the next start) shows the formula without MathJax.
    void foundAgainAfterRestart() {
        const FormulaRequest request{.latex = R"(\frac{a}{b} + \sqrt{2})", .colour = Qt::darkRed};
        QImage first;
        {
            FormulaRenderer renderer({}, folder());
            first = finished(renderer.render(request));
            QCOMPARE(renderer.typesetCount(), 1);
        }
        FormulaRenderer restarted({}, folder());
        const QImage again = finished(restarted.render(request));
        QCOMPARE(restarted.typesetCount(), 0);
        QCOMPARE(again.size(), first.size());
        QCOMPARE(again.devicePixelRatio(), first.devicePixelRatio());
        QCOMPARE(again.convertToFormat(QImage::Format_ARGB32),
                 first.convertToFormat(QImage::Format_ARGB32));
    }

    // Every part of the key gives its own picture.
    void keyedByEveryVisibleProperty_data() {
        QTest::addColumn<FormulaRequest>("other");
        const FormulaRequest base{.latex = "x^2"};
        FormulaRequest r = base;
        r.latex = "x^3";
        QTest::newRow("LaTeX") << r;
        r = base;
        r.pixelSize = 20;
        QTest::newRow("size") << r;
        r = base;
        r.weight = 400;
        QTest::newRow("weight") << r;
        r = base;
        r.colour = Qt::white;
        QTest::newRow("colour") << r;
        r = base;
        r.scale = 2;
        QTest::newRow("pixel ratio") << r;
    }
    void keyedByEveryVisibleProperty() {
        QFETCH(FormulaRequest, other);
        FormulaDiskCache cache(folder(), "v1");
        cache.store({.latex = "x^2"}, solidImage(10, 8, Qt::red));
        QVERIFY(cache.find({.latex = "x^2"}));
        QVERIFY(!cache.find(other));
    }

    void newTypesetterVersionMisses() {
        FormulaDiskCache(folder(), "v1").store({.latex = "y"}, solidImage(4, 4, Qt::blue));
        QVERIFY(FormulaDiskCache(folder(), "v1").find({.latex = "y"}));
        QVERIFY(!FormulaDiskCache(folder(), "v2").find({.latex = "y"}));
        // No version (the bundle cannot be read): nothing kept, nothing found.
        FormulaDiskCache unversioned(folder(), {});
        QVERIFY(!unversioned.enabled());
        QVERIFY(!unversioned.find({.latex = "y"}));
    }

    // A cut, garbled or foreign file is typeset again and replaced.
    void brokenFileIsTypesetAgain_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "cut";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("another formula's file") << "foreign";
    }
    void brokenFileIsTypesetAgain() {
        QFETCH(QString, damage);
        const FormulaRequest request{.latex = R"(\sum_{k=1}^{n} k)"};
        const FormulaRequest foreign{.latex = R"(\alpha)"};
        QString file;
        {
            // Pictures reach the disk behind the images, at the latest when the renderer ends.
            {
                FormulaRenderer renderer({}, folder());
                finished(renderer.render(request));
                finished(renderer.render(foreign));
            }
            const FormulaDiskCache cache(
                folder(), FormulaDiskCache::versionOfBundle(MathJaxEngine::defaultBundle()));
            file = cache.fileOf(request);
            QVERIFY(QFile::exists(file));
            if (damage == "foreign") {
                QFile::remove(file);
                QVERIFY(QFile::copy(cache.fileOf(foreign), file));
            } else {
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                if (damage == "cut")
                    QVERIFY(f.resize(f.size() / 2));
                else
                    f.write(QByteArray(64, '\x5a'));
            }
        }
        QImage image;
        {
            // Its picture is on disk once it has ended, not when the image is shown.
            FormulaRenderer restarted({}, folder());
            image = finished(restarted.render(request));
            QVERIFY(!image.isNull());
            QCOMPARE(restarted.typesetCount(), 1);
        }
        FormulaRenderer third({}, folder());
        QCOMPARE(finished(third.render(request)).size(), image.size());
        QCOMPARE(third.typesetCount(), 0);
    }

    void folderStaysWithinItsBound() {
        constexpr qint64 bound = 16 * 1024;
        FormulaDiskCache cache(folder(), "v1", bound);
        for (int i = 0; i < 200; ++i) {
            // Each file is some hundred bytes: the bound holds a few dozen.
            QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    image.setPixel(x, y,
                                   qRgba((x * 7 + i) * 31 % 256, (y * 13 + i) % 256, i % 256, 255));
            cache.store({.latex = QString::number(i)}, image);
        }
        QVERIFY2(folderBytes(folder()) <= bound,
                 qPrintable(QString::number(folderBytes(folder()))));
        // The newest stay; many of the older ones are gone (files written within the same
        // millisecond are equally old).
        QVERIFY(cache.find({.latex = QStringLiteral("199")}));
        QVERIFY(QDir(folder()).entryList(QDir::Files).size() < 150);
    }

    // Prefetched formulas land in memory; one asked for on screen meanwhile goes first.
    void prefetchTypesetsAheadAndShownFormulasGoFirst() {
        FormulaRenderer renderer;
        QSemaphore gate;
        QObject onWorker;
        onWorker.moveToThread(renderer.workerThread());
        QMetaObject::invokeMethod(
            &onWorker, [&gate] { gate.acquire(); }, Qt::QueuedConnection);

        const QList<FormulaRequest> session = {
            {.latex = "a_1"}, {.latex = "a_2"}, {.latex = "a_3"}, {.latex = "a_4"}};
        renderer.prefetch(session);
        renderer.prefetch(session); // queued once only
        QFuture<QImage> shown = renderer.render(session[3]);
        QFuture<QImage> firstAhead = renderer.render(session[0]);
        std::optional<bool> aheadDoneWhenShown;
        QFuture<void> check = shown.then(QtFuture::Launch::Sync, [&](const QImage&) {
            aheadDoneWhenShown = firstAhead.isFinished();
        });
        gate.release();
        check.waitForFinished();
        QCOMPARE(aheadDoneWhenShown, std::optional<bool>(false));
        for (const FormulaRequest& request : session)
            QVERIFY(!finished(renderer.render(request)).isNull());
        QCOMPARE(renderer.typesetCount(), 4);
        QCOMPARE(renderer.cachedCount(), 4);
        QMetaObject::invokeMethod(
            &onWorker, [&onWorker] { onWorker.moveToThread(nullptr); },
            Qt::BlockingQueuedConnection);
    }
};

QTEST_MAIN(FormulaDiskCacheTest)
#include "test_formula_disk_cache.moc"
