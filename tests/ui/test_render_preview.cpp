// The preview page of the question renderer, offscreen in both themes: every formula image
// arrives from the formula provider, typeset except the one shown unreadable on purpose, the
// picture and the table show, and no QML warning is printed. With STUDYQUILL_SCREENSHOT_DIR set,
// the two frames are saved there as PNG.
#include "main/my_app.h"
#include "providers/theme_provider.h"
#include "support/screen_harness.h"

#include <QDir>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace {

// Repeater and Loader items hang off the item tree, not the object tree.
void collectFormulaImages(QQuickItem* item, QList<QQuickItem*>& images) {
    if (item->objectName() == QLatin1String("formulaImage"))
        images << item;
    for (QQuickItem* child : item->childItems())
        collectFormulaImages(child, images);
}

QList<QQuickItem*> formulaImages(QQuickItem* root) {
    QList<QQuickItem*> images;
    collectFormulaImages(root, images);
    return images;
}

bool allReady(const QList<QQuickItem*>& images) {
    for (QQuickItem* image : images) {
        // Image.Ready
        if (image->property("status").toInt() != 1)
            return false;
    }
    return true;
}

void saveFrame(const QImage& frame, const QString& name) {
    const QString dir = qEnvironmentVariable("STUDYQUILL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(frame.save(QDir(dir).filePath(name)));
}

} // namespace

class RenderPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void bothThemes() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:|file:|QML|Binding loop")));
        UiHarness ui(860, 2540);
        QVERIFY2(ui.loadPage(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/RenderPreview.qml")),
                 qPrintable(ui.error()));
        QQuickItem* page = ui.window()->contentItem();

        const QList<QQuickItem*> images = formulaImages(page);
        QCOMPARE(images.size(), 7);
        QTRY_VERIFY_WITH_TIMEOUT(allReady(images), 60000);
        for (QQuickItem* image : images)
            QVERIFY(image->width() > 10 && image->height() > 5);
        // Typeset, except the one the page shows MathJax's message for on purpose.
        QCOMPARE(ui.formulaErrors(), QStringList{R"(\frac{x^{2} - 1}{x - 1: Missing close brace)"});

        const QImage light = ui.window()->grabWindow();
        saveFrame(light, QStringLiteral("render-preview-light.png"));
        QCOMPARE(light.pixelColor(4, light.height() - 4), QColor("#f3f4f6"));

        ui.app()->holder<ThemeProvider>()->setMode(true);
        // Formula images are drawn again in the dark theme's text colour.
        QTRY_VERIFY_WITH_TIMEOUT(allReady(formulaImages(page)), 60000);
        QTest::qWait(50);
        const QImage dark = ui.window()->grabWindow();
        saveFrame(dark, QStringLiteral("render-preview-dark.png"));
        QCOMPARE(dark.pixelColor(4, dark.height() - 4), QColor("#1c1c1c"));
    }
};

QTEST_MAIN(RenderPreviewTest)
#include "test_render_preview.moc"
