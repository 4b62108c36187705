// The preview page of the question renderer, offscreen in both themes: every formula image
// arrives from the formula provider, the picture and the table show, and no QML warning is
// printed. With STUDYQUILL_SCREENSHOT_DIR set, the two frames are saved there as PNG.
#include "main/my_app.h"
#include "models/setting.h"
#include "providers/theme_provider.h"
#include "render/formula_image_provider.h"
#include "support/test_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

void qml_register_types_Studyquill();

namespace {

void registerTypeface() {
    const QDir fonts(QFileInfo(QStringLiteral(STUDYQUILL_HOST_BINARY))
                         .dir()
                         .filePath(QStringLiteral("data/assets/google_fonts/Poppins")));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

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
    TestProfile m_profile;

private slots:
    void initTestCase() {
        qml_register_types_Studyquill();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerTypeface();
        Setting::setSettings();
        Setting::setTheme(0);
    }

    void bothThemes() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:|file:|QML|Binding loop")));
        MyApp root(0);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImageProvider(QLatin1String(FormulaImageProvider::kId),
                                new FormulaImageProvider(std::make_shared<FormulaRenderer>()));
        QQuickView view(&engine, nullptr);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(860, 2540);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/render/RenderPreview.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QList<QQuickItem*> images = formulaImages(view.rootObject());
        QCOMPARE(images.size(), 7);
        QTRY_VERIFY_WITH_TIMEOUT(allReady(images), 60000);
        for (QQuickItem* image : images)
            QVERIFY(image->width() > 10 && image->height() > 5);

        const QImage light = view.grabWindow();
        saveFrame(light, QStringLiteral("render-preview-light.png"));
        QCOMPARE(light.pixelColor(4, light.height() - 4), QColor("#f3f4f6"));

        root.holder<ThemeProvider>()->setMode(true);
        // Formula images are drawn again in the dark theme's text colour.
        QTRY_VERIFY_WITH_TIMEOUT(allReady(formulaImages(view.rootObject())), 60000);
        QTest::qWait(50);
        const QImage dark = view.grabWindow();
        saveFrame(dark, QStringLiteral("render-preview-dark.png"));
        QCOMPARE(dark.pixelColor(4, dark.height() - 4), QColor("#1c1c1c"));

        // Qt 6.4's software scene graph frees a texture only when a later frame no longer draws
        // it, not when the window goes: draw one empty frame before the window is destroyed.
        view.setSource(QUrl());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.grabWindow();
    }
};

QTEST_MAIN(RenderPreviewTest)
#include "test_render_preview.moc"
