/*
 * Brings up the application's QML in a real window and drives it like a user. Both ways of loading
 * first prepare settings, engine, application object and navigator, then create the window, wait
 * until it is exposed and let it settle. Tests then look items up by object name among the visible
 * ones and send clicks and keys to the window. Teardown runs the other way: the window goes before
 * the engine, because its items still use the engine and what hangs on it.
 */
#include "support/screen_harness.h"

#include "main/my_app.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "render/formula_image_provider.h"
#include "routes/navigator.h"

#include <QDir>
#include <QFontDatabase>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

UiHarness::UiHarness(int width, int height, int theme)
    : m_width(width), m_height(height), m_theme(theme) {
    // The engine writes a QML warning as "url:line:column: text"; none may appear in a test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("\\.qml:\\d+")));
}

void UiHarness::useRoutes(const QList<Route>& routes, bool desktop) {
    // Read once, when prepare() starts the navigator, so it has to be set before the first load.
    // restart() uses it again.
    m_routes = std::make_pair(routes, desktop);
}

UiHarness::~UiHarness() {
    closeWindow();
    // The engine owns the image provider and deletes it in the reset below, so the renderer has to
    // be drained while the provider still exists.
    if (m_formulaProvider)
        m_formulaProvider->renderer()->drain();
    m_engine.reset();
    // Objects the closed frame handed to deleteLater go now, not at the end of the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UiHarness::closeWindow() {
    if (auto* view = qobject_cast<QQuickView*>(m_window); view && view->isExposed()) {
        // Qt 6.4's software scene graph frees a texture only when a later frame no longer draws
        // it, not when the window goes: draw one empty frame first.
        view->setSource(QUrl());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view->grabWindow();
    }
    // Deleted while the engine is still alive. A failed load can leave a window here too, and it
    // is freed the same way.
    delete m_window;
    m_window = nullptr;
}

void UiHarness::registerFonts() {
    // Application fonts belong to the process, not to the engine. The static makes later harnesses
    // in the same run skip the registration.
    static const bool registered = [] {
        const QDir fonts(QStringLiteral(STUDYQUILL_DATA_DIR "/assets/google_fonts/Poppins"));
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        return true;
    }();
    Q_UNUSED(registered);
}

void UiHarness::prepare() {
    // The application object doubles as the mark that everything is prepared; restart() clears it
    // to have it all built again.
    if (m_app)
        return;
    registerFonts();
    static const bool styled = [] {
        // The style must be chosen before any QML that imports Qt Quick Controls is loaded; later
        // calls have no effect.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    Setting::setSettings();
    ServerConfig::insert();
    // Writes the setting only when the stored theme differs from the one asked for.
    if (m_theme != Setting::getTheme())
        Setting::setTheme(m_theme);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_app = new MyApp(m_theme, m_engine.get());
    // The navigator is started before any page is created, so the first screen already finds its
    // route. Without routes from the test, it starts from the window width.
    if (m_routes)
        navigator()->startWith(m_routes->first, m_routes->second);
    else
        navigator()->start(m_width);
}

bool UiHarness::load() {
    prepare();
    addFormulaProvider();
    QQmlComponent component(
        m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/main/StartScreen.qml")));
    QObject* root = component.create();
    m_window = qobject_cast<QQuickWindow*>(root);
    // Covers both a component that failed to build and a root object that is no window. In the
    // first case root is null, and deleting null does nothing.
    if (!m_window) {
        m_error = component.errorString();
        delete root;
        return false;
    }
    m_window->resize(m_width, m_height);
    m_window->show();
    m_window->requestActivate();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        m_error = QStringLiteral("the window was never exposed");
        return false;
    }
    settle();
    return true;
}

void UiHarness::addFormulaProvider() {
    // Once per engine, and before the QML is loaded, since pages may ask for formula images as
    // soon as they are created. The engine takes ownership of the provider.
    if (!m_formulaProvider) {
        m_formulaProvider = new FormulaImageProvider(std::make_shared<FormulaRenderer>());
        m_engine->addImageProvider(QLatin1String(FormulaImageProvider::kId), m_formulaProvider);
    }
}

bool UiHarness::loadPage(const QString& url) {
    prepare();
    addFormulaProvider();
    auto* view = new QQuickView(m_engine.get(), nullptr);
    // Stored before the checks below, so closeWindow() also frees a view whose page did not load.
    m_window = view;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(m_width, m_height);
    view->setSource(QUrl(url));
    if (view->status() != QQuickView::Ready) {
        m_error = view->errors().isEmpty() ? QStringLiteral("the page did not load")
                                           : view->errors().constFirst().toString();
        return false;
    }
    view->show();
    if (!QTest::qWaitForWindowExposed(view)) {
        m_error = QStringLiteral("the window was never exposed");
        return false;
    }
    settle();
    return true;
}

bool UiHarness::restart() {
    closeWindow();
    // The reset destroys what the engine owns, so the raw pointers must be cleared, or prepare()
    // and addFormulaProvider() would take them for live objects.
    m_engine.reset();
    m_app = nullptr;
    m_formulaProvider = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Takes over the stored theme. If the harness began with theme 0 and the test switched to 1,
    // the next run starts with 1; keeping the old value would make prepare() write 0 back. The
    // start screen is loaded, even if loadPage() was used before.
    m_theme = Setting::getTheme();
    return load();
}

Navigator* UiHarness::navigator() const {
    // Needs prepare() to have run, as the application object is created there.
    return m_app->holder<Navigator>();
}

namespace {

void collect(QQuickItem* item, QList<QQuickItem*>& out) {
    // An invisible item hides its whole subtree. Parents are listed before their children. Opacity
    // is not looked at, so a transparent item is still found.
    if (!item || !item->isVisible())
        return;
    out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

} // namespace

QList<QQuickItem*> UiHarness::visibleItems() const {
    QList<QQuickItem*> items;
    // If the content item has a parent, the walk starts there, so that its siblings are found as
    // well. Without a window the list is empty.
    if (m_window)
        collect(m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                      : m_window->contentItem(),
                items);
    return items;
}

QQuickItem* UiHarness::find(const QString& objectName) const {
    // With several items of one name, the first in the walk is taken; findAll() gives them all.
    for (QQuickItem* item : visibleItems()) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

QList<QQuickItem*> UiHarness::findAll(const QString& objectName) const {
    QList<QQuickItem*> found;
    for (QQuickItem* item : visibleItems()) {
        if (item->objectName() == objectName)
            found << item;
    }
    return found;
}

bool UiHarness::imagesReady() const {
    const QList<QQuickItem*> images =
        findAll(QStringLiteral("formulaImage")) + findAll(QStringLiteral("questionPicture"));
    // True when no picture is shown at all, so a test that expects one has to look for it
    // separately.
    return std::all_of(images.begin(), images.end(), [](const QQuickItem* image) {
        return image->property("status").toInt() == 1; // Image.Ready
    });
}

QStringList UiHarness::formulaErrors() const {
    QStringList errors;
    const QString prefix = QStringLiteral("image://formula/");
    for (QQuickItem* image : findAll(QStringLiteral("formulaImage"))) {
        const QString source = image->property("source").toUrl().toString();
        const std::optional<FormulaRequest> request =
            source.startsWith(prefix) ? FormulaImageProvider::parse(source.mid(prefix.size()))
                                      : std::nullopt;
        if (!request || !m_formulaProvider) {
            errors << source + QStringLiteral(": not a formula address");
            continue;
        }
        // Drawn already: the renderer answers from memory.
        QFuture<QImage> drawn = m_formulaProvider->renderer()->render(*request);
        drawn.waitForFinished();
        // The renderer leaves its error message in the image's text under this key; an empty text
        // means the formula was drawn without one.
        const QString message = drawn.result().text(FormulaRenderer::kErrorKey);
        if (!message.isEmpty())
            errors << request->latex + QStringLiteral(": ") + message;
    }
    return errors;
}

void UiHarness::settle(int rounds) const {
    for (int i = 0; i < rounds; ++i) {
        // Posted events go first, then the rest of the loop, then a frame. Bindings and layout
        // changed by one round may post new events, which the next round picks up.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (m_window && m_window->isExposed())
            m_window->grabWindow(); // runs polish, layout and a frame
    }
    // Page transitions of the mobile table and the dialogs' fades run on the clock: wait until
    // no stack moves and no dialog is half open or half closed (a modal one still takes clicks).
    auto moving = [this] {
        for (QQuickItem* item : visibleItems()) {
            if (item->property("busy").toBool() && item->inherits("QQuickStackView"))
                return true;
        }
        if (m_window) {
            // Popups are not visual items, so visibleItems() cannot list them. Visible but not
            // opened is the state during the fade in and the fade out.
            for (QObject* popup : m_window->findChildren<QObject*>()) {
                if (popup->inherits("QQuickPopup") && popup->property("visible").toBool() &&
                    !popup->property("opened").toBool())
                    return true;
            }
        }
        return false;
    };
    // At most 200 waits of 10 ms, about 2 seconds. If something still moves then, the method
    // returns without an error and the next check of the test has to notice.
    for (int i = 0; i < 200 && moving(); ++i)
        QTest::qWait(10);
}

bool UiHarness::click(const QString& objectName) const {
    QQuickItem* item = find(objectName);
    if (!item)
        return false;
    // An item of 100 by 40 placed at (20, 10) is clicked at (70, 30). The window delivers the
    // click to whatever lies on top there, so true means the item was found and clicked at, not
    // that it reacted.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    return true;
}

bool UiHarness::type(const QString& objectName, const QString& text) const {
    QQuickItem* item = find(objectName);
    if (!item)
        return false;
    item->forceActiveFocus();
    // toLatin1() gives 0 for a character outside Latin-1, so the text has to stay within that
    // range. The keys go to the window, and the forced focus is what leads them to this item.
    for (const QChar c : text)
        QTest::keyClick(m_window, c.toLatin1());
    settle(1);
    return true;
}
