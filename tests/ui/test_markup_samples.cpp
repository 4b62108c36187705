// The page of bank questions against the reference service, signed in with a seed account, at the
// desktop and the mobile width: one question of each kind of markup arrives through the bank
// endpoints with its options; every formula is typeset (no MathJax error in its place), the
// underline and the italics are styled spans, the table has its cells and breaks no word, the
// picture is shown from the image cache, the passage is there, and no QML warning is printed.
#include "providers/user_provider.h"
#include "render/question_image_cache.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Visible items under `root` (itself included) with this objectName; Repeater and Loader items
// hang off the item tree, not the object tree.
void collect(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& out) {
    if (!item->isVisible())
        return;
    if (objectName.isEmpty() || item->objectName() == objectName)
        out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, objectName, out);
}

QList<QQuickItem*> within(QQuickItem* root, const QString& objectName = {}) {
    QList<QQuickItem*> found;
    if (root)
        collect(root, objectName, found);
    return found;
}

// The styled text of the emphasis lines shown under `root`.
QStringList styledTexts(QQuickItem* root) {
    QStringList texts;
    for (QQuickItem* item : within(root)) {
        if (item->inherits("QQuickText") &&
            item->property("textFormat").toInt() == 4) // Text.StyledText
            texts << item->property("text").toString();
    }
    return texts;
}

} // namespace

class MarkupSamplesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_cache;
    ReferenceService m_service;

private slots:
    void initTestCase() {
        // Question pictures go to this test's own cache folder.
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
    }

    void everyKind_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("mobile") << 400;
    }
    void everyKind() {
        QFETCH(int, width);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:|file:|QML|Binding loop")));
        UiHarness ui(width, 800, 0);
        ui.prepare();
        QCOMPARE(QCoro::waitFor(ui.app()->holder<UserProvider>()->loginTask(
                     QStringLiteral("ada.obi@example.com"), QStringLiteral("practise-daily-1"))),
                 QString());
        QVERIFY2(ui.loadPage(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/"
                                            "MarkupSamplesPage.qml")),
                 qPrintable(ui.error()));
        QQuickItem* page = qobject_cast<QQuickView*>(ui.window())->rootObject();
        QTRY_VERIFY_WITH_TIMEOUT(page->property("status").toInt() != 0, 60000); // not Loading
        QCOMPARE(page->property("status").toInt(), 1);                          // Ready
        QCOMPARE(page->property("sampleCount").toInt(), 6);
        // No kind is reported missing.
        QVERIFY(!ui.find(QStringLiteral("samplesMessage")));
        // Every card drawn in full, nothing to scroll to.
        ui.window()->resize(width, int(page->property("fullHeight").toReal()) + 1);
        QTRY_VERIFY_WITH_TIMEOUT(ui.imagesReady(), 120000);

        QQuickItem* formula = ui.find(QStringLiteral("sample-formula"));
        QQuickItem* underline = ui.find(QStringLiteral("sample-underline"));
        QQuickItem* italic = ui.find(QStringLiteral("sample-italic"));
        QQuickItem* table = ui.find(QStringLiteral("sample-table"));
        QQuickItem* picture = ui.find(QStringLiteral("sample-picture"));
        QQuickItem* passage = ui.find(QStringLiteral("sample-passage"));
        for (QQuickItem* card : {formula, underline, italic, table, picture, passage}) {
            QVERIFY(card);
            // Four lettered options, each with text to show.
            const QList<QQuickItem*> options = within(card, QStringLiteral("optionText"));
            QCOMPARE(options.size(), 4);
            for (QQuickItem* option : options)
                QVERIFY(option->property("count").toInt() > 0 && option->height() > 10);
            // Nothing sticks out of its card.
            for (QQuickItem* item : within(card)) {
                const QRectF box = item->mapRectToItem(card, item->boundingRect());
                if (item->inherits("QQuickText") && item->width() > 0)
                    QVERIFY2(box.right() <= card->width() + 0.5,
                             qPrintable(card->objectName() + ": " +
                                        item->property("text").toString().left(40)));
            }
        }

        const QList<QQuickItem*> formulas = within(formula, QStringLiteral("formulaImage"));
        QVERIFY(!formulas.isEmpty());
        for (QQuickItem* image : formulas)
            QVERIFY(image->width() > 10 && image->height() > 5);
        // Typeset, not MathJax's red message in their place.
        QCOMPARE(ui.formulaErrors(), QStringList());

        QVERIFY(styledTexts(underline).join('\n').contains(QLatin1String("<u>")));
        QVERIFY(styledTexts(italic).join('\n').contains(QLatin1String("<i>")));

        QQuickItem* grid = within(table, QStringLiteral("questionTable")).value(0);
        QVERIFY(grid);
        QList<QQuickItem*> cells;
        for (QQuickItem* item : within(grid)) {
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
                cells << item;
        }
        QVERIFY(cells.size() >= 4);
        for (QQuickItem* cell : cells) {
            const QString text = cell->property("text").toString();
            // A one-word cell is never broken inside the word, and no cell leaves the table.
            if (!text.contains(QLatin1Char(' ')))
                QVERIFY2(cell->property("lineCount").toInt() == 1, qPrintable(text));
            QVERIFY2(cell->mapRectToItem(grid, cell->boundingRect()).right() < grid->width(),
                     qPrintable(text));
        }

        QQuickItem* shown = within(picture, QStringLiteral("questionPicture")).value(0);
        QVERIFY(shown);
        QVERIFY(shown->width() > 50 && shown->height() > 50);
        const QUrl source = shown->property("source").toUrl();
        QVERIFY2(source.isLocalFile(), qPrintable(source.toString()));
        const QString cacheFolder = QuestionImageCache::shared().folder();
        QVERIFY(cacheFolder.startsWith(m_cache.path()));
        QCOMPARE(QFileInfo(source.toLocalFile()).absolutePath(),
                 QFileInfo(cacheFolder).absoluteFilePath());
        QVERIFY(QFileInfo(source.toLocalFile()).size() > 0);

        QQuickItem* article = within(passage, QStringLiteral("passageText")).value(0);
        QVERIFY(article);
        QVERIFY(article->property("count").toInt() >= 2);
        QVERIFY(article->height() > 150);
    }
};

QTEST_MAIN(MarkupSamplesTest)
#include "test_markup_samples.moc"
