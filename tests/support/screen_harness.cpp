#include "support/screen_harness.h"

#include "main/my_app.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "routes/navigator.h"

#include <QDir>
#include <QFontDatabase>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QTest>

UiHarness::UiHarness(int width, int height, int theme)
    : m_width(width), m_height(height), m_theme(theme) {}

UiHarness::~UiHarness() {
    delete m_window;
    m_window = nullptr;
    m_engine.reset();
}

void UiHarness::registerFonts() {
    static const bool registered = [] {
        const QDir fonts(QStringLiteral(STUDYQUILL_DATA_DIR "/assets/google_fonts/Poppins"));
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        return true;
    }();
    Q_UNUSED(registered);
}

bool UiHarness::load() {
    registerFonts();
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    Setting::setSettings();
    ServerConfig::insert();
    if (m_theme != Setting::getTheme())
        Setting::setTheme(m_theme);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_app = new MyApp(m_theme, m_engine.get());
    navigator()->start(m_width);
    QQmlComponent component(m_engine.get(),
                            QUrl(QStringLiteral("qrc:/qt/qml/Studyquill/qml/main/StartScreen.qml")));
    QObject* root = component.create();
    m_window = qobject_cast<QQuickWindow*>(root);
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

bool UiHarness::restart() {
    delete m_window;
    m_window = nullptr;
    m_engine.reset();
    m_theme = Setting::getTheme();
    return load();
}

Navigator* UiHarness::navigator() const { return m_app->holder<Navigator>(); }

namespace {

void collect(QQuickItem* item, QList<QQuickItem*>& out) {
    if (!item || !item->isVisible())
        return;
    out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

} // namespace

QList<QQuickItem*> UiHarness::visibleItems() const {
    QList<QQuickItem*> items;
    if (m_window)
        collect(m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                       : m_window->contentItem(),
                items);
    return items;
}

QQuickItem* UiHarness::find(const QString& objectName) const {
    for (QQuickItem* item : visibleItems()) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

void UiHarness::settle(int rounds) const {
    for (int i = 0; i < rounds; ++i) {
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
            for (QObject* popup : m_window->findChildren<QObject*>()) {
                if (popup->inherits("QQuickPopup") && popup->property("visible").toBool()
                    && !popup->property("opened").toBool())
                    return true;
            }
        }
        return false;
    };
    for (int i = 0; i < 200 && moving(); ++i)
        QTest::qWait(10);
}

bool UiHarness::click(const QString& objectName) const {
    QQuickItem* item = find(objectName);
    if (!item)
        return false;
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
    for (const QChar c : text)
        QTest::keyClick(m_window, c.toLatin1());
    settle(1);
    return true;
}
