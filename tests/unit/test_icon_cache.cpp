// Icons drawn from their SVG once and read back from disk afterwards: the same pixels either
// way, one file per colour and size, a damaged file drawn again.
#include "screens/global_components/icons.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id is a name and a colour joined by a slash. The provider also reports a size through the
// pointer, which these tests do not use.
QImage icon(IconProvider& provider, const QString& id, int side) {
    QSize size;
    return provider.requestImage(id, &size, QSize(side, side));
}

// Counts pixels that are at least partly opaque. It tells a drawn icon from a clear square without
// fixing its exact shape.
int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    return painted;
}

// A folder that does not exist yet gives an empty list, so this also works before anything has
// been saved.
QStringList cachedFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
}

} // namespace

// Stands in for restarts of the program by building several providers on one folder: whatever a
// later provider returns without drawing must have come from disk. The temporary directory lives
// as long as the test object, so init() has to empty the icons folder between tests.
class IconCacheTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString folder() const { return m_dir.filePath(QStringLiteral("icons")); }

private slots:
    // QTest calls this before each test, which the exact file counts below rely on.
    void init() { QDir(folder()).removeRecursively(); }

    // The next start (a new provider on the same folder) gets exactly what was drawn.
    void readBackAsDrawn() {
        IconProvider uncached{QString()};
        const QImage drawn = icon(uncached, QStringLiteral("settings/ff185016"), 40);
        QVERIFY(!drawn.isNull());
        // Some of the square is the icon and some is left clear.
        QVERIFY(paintedPixels(drawn) > 100);
        // All 1600 pixels painted would mean a filled square, not an icon.
        QVERIFY(paintedPixels(drawn) < 40 * 40);

        IconProvider first(folder());
        QCOMPARE(icon(first, QStringLiteral("settings/ff185016"), 40), drawn);
        QCOMPARE(cachedFiles(folder()).size(), 1);
        IconProvider next(folder());
        QCOMPARE(icon(next, QStringLiteral("settings/ff185016"), 40), drawn);
        QCOMPARE(cachedFiles(folder()).size(), 1);
    }

    void keptPerColourAndSize() {
        IconProvider provider(folder());
        const QImage green = icon(provider, QStringLiteral("forum/ff185016"), 40);
        const QImage white = icon(provider, QStringLiteral("forum/ffffffff"), 40);
        const QImage larger = icon(provider, QStringLiteral("forum/ff185016"), 48);
        // Two colours at 40 and one of them again at 48 make three files. If colour or size were
        // missing from the key, one image would overwrite another.
        QCOMPARE(cachedFiles(folder()).size(), 3);
        QVERIFY(green != white);
        QCOMPARE(larger.size(), QSize(48, 48));
        IconProvider next(folder());
        QCOMPARE(icon(next, QStringLiteral("forum/ffffffff"), 40), white);
        QCOMPARE(icon(next, QStringLiteral("forum/ff185016"), 48), larger);
    }

    void damagedFileIsDrawnAgain() {
        IconProvider first(folder());
        const QImage drawn = icon(first, QStringLiteral("download/ff185016"), 40);
        const QStringList files = cachedFiles(folder());
        QCOMPARE(files.size(), 1);
        QFile file(QDir(folder()).filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Half a file still has the right name, so finding it is not enough: its content must fail
        // to load and lead to a new drawing.
        QVERIFY(file.resize(file.size() / 2));
        file.close();

        IconProvider next(folder());
        QCOMPARE(icon(next, QStringLiteral("download/ff185016"), 40), drawn);
        IconProvider after(folder());
        QCOMPARE(icon(after, QStringLiteral("download/ff185016"), 40), drawn);
    }

    void unknownIconIsBlank() {
        IconProvider provider(folder());
        const QImage blank = icon(provider, QStringLiteral("no_such_icon/ff185016"), 40);
        QCOMPARE(blank.size(), QSize(40, 40));
        QCOMPARE(paintedPixels(blank), 0);
        // The blank image is not saved under the unknown name.
        QVERIFY(cachedFiles(folder()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(IconCacheTest)
#include "test_icon_cache.moc"
