/*
 * Applies window requests to a Qt window that may not have been built yet. Requests go through
 * whenAttached(), which runs them at once or queues them until attach() supplies the window.
 * Requests act on m_window, while drawing and theme work use m_content; the two differ only when a
 * host content window was given. A window without a host is shown transparent, and the first
 * swapped frame makes it opaque and runs the first-frame hook.
 */
#include "host/plugins/qt_window_manager.h"

#include "host/plugins/title_bar_variant.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace host {
namespace {

// Runs `onChange` when the window hears of a new desktop theme or palette.
class ThemeChangeWatch : public QObject {
public:
    explicit ThemeChangeWatch(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

protected:
    // The watch only observes: the base class returns false, so the event still reaches the
    // window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            m_onChange();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onChange;
};

} // namespace

QtWindowManager::QtWindowManager(FirstFrameHook onFirstFrame, QWindow* hostContent)
    : m_onFirstFrame(std::move(onFirstFrame)), m_hostContent(hostContent),
      m_colorScheme(std::make_unique<DesktopColorScheme>()) {
    // The sender, a member of this object, is also the context, so the lambda cannot be called
    // once the manager is gone.
    QObject::connect(m_colorScheme.get(), &DesktopColorScheme::changed, m_colorScheme.get(),
                     [this] { applyTitleBarTheme(); });
}

QtWindowManager::~QtWindowManager() = default;

// Reached from attach(), from theme events and from the portal's change signal. Before a window is
// attached it does nothing, and attach() then applies the current theme.
void QtWindowManager::applyTitleBarTheme() {
    // A host window follows the theme itself.
    if (m_content && !m_hostContent)
        requestTitleBarVariant(m_content, systemPrefersDark());
}

QWindow* QtWindowManager::hostTopLevel(QWindow* content) {
#ifdef Q_OS_WIN
    // GA_ROOT climbs the parent chain to the top-level window. If the content window is itself the
    // root, there is no outer window to wrap and the content is used.
    const HWND root = GetAncestor(reinterpret_cast<HWND>(content->winId()), GA_ROOT);
    if (root && root != reinterpret_cast<HWND>(content->winId())) {
        m_hostTopLevel.reset(QWindow::fromWinId(reinterpret_cast<WId>(root)));
        return m_hostTopLevel.get();
    }
#endif
    return content;
}

void QtWindowManager::attach(QWindow* window) {
    m_content = window;
    // Both pointers are set before the steps below, which read them, and before the queued
    // requests run.
    m_window = m_hostContent ? hostTopLevel(m_hostContent) : window;
    if (m_hostContent)
        embedInHost(window);
    m_themeWatch = std::make_unique<ThemeChangeWatch>([this] { applyTitleBarTheme(); });
    window->installEventFilter(m_themeWatch.get());
    applyTitleBarTheme();
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
        // The render thread may emit frameSwapped; with the window as context, the lambda runs in
        // the window's own thread, where its opacity may be changed.
        QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [this, quick] {
            // The signal comes with each frame, but the reveal and the hook belong to the first
            // alone.
            if (m_firstFrameSeen)
                return;
            m_firstFrameSeen = true;
            if (!m_hostContent)
                quick->setOpacity(1.0);
            if (m_onFirstFrame)
                m_onFirstFrame(quick);
        });
    }
    // The queue is emptied before it runs, and m_window is already set, so a request made
    // meanwhile runs directly. Order counts: a queued setSize() followed by center() centres the
    // window at its new size.
    const auto pending = std::exchange(m_pending, {});
    for (const auto& request : pending)
        request();
}

void QtWindowManager::embedInHost(QWindow* window) {
    // The host's window is the top level; the application's window fills its content and is
    // drawn at once, hidden inside it until the host shows the whole at the first frame.
    window->setParent(m_hostContent);
    // The position is relative to the host's content window, so the default point (0, 0) is its
    // top-left corner.
    window->setGeometry(QRect(QPoint(), m_hostContent->size()));
    const auto follow = [this, window] {
        window->setGeometry(QRect(QPoint(), m_hostContent->size()));
    };
    // Width and height have separate signals; when both change, the geometry is set twice and ends
    // at the final size. The connections end with the application's window.
    QObject::connect(m_hostContent, &QWindow::widthChanged, window, follow);
    QObject::connect(m_hostContent, &QWindow::heightChanged, window, follow);
    window->show();
}

QCoro::Task<> QtWindowManager::ensureInitialized() {
    co_return;
}

// Queued lambdas use m_window without a check because they run only when it is set. The pointer
// also turns null if the window is destroyed, and requests are then queued again until the next
// attach().
void QtWindowManager::whenAttached(std::function<void()> request) {
    if (m_window)
        request();
    else
        m_pending.push_back(std::move(request));
}

// Like the other state queries, gives false while no window is attached.
bool QtWindowManager::isFullScreen() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void QtWindowManager::setFullScreen(bool fullScreen) {
    whenAttached([this, fullScreen] {
        // Replaces the whole state, so leaving full screen also clears maximized and minimized,
        // unlike unmaximize() and restore(), which clear one bit each.
        m_window->setWindowStates(fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
    });
}

bool QtWindowManager::isMaximized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

void QtWindowManager::unmaximize() {
    whenAttached(
        [this] { m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized); });
}

bool QtWindowManager::isMinimized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void QtWindowManager::restore() {
    whenAttached(
        [this] { m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized); });
}

void QtWindowManager::setTitleBarStyle(platform::TitleBarStyle style, bool windowButtonsVisible) {
    Qt::WindowFlags flags = Qt::Window;
    // Hidden takes precedence: the frame is dropped whatever windowButtonsVisible says.
    if (style == platform::TitleBarStyle::Hidden)
        flags |= Qt::FramelessWindowHint;
    else if (windowButtonsVisible)
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    // setFlags() replaces the complete set, so a Qt::Tool flag from an earlier
    // setSkipTaskbar(true) is lost; that request has to come after this one.
    whenAttached([this, flags] {
        // A host window keeps its own frame.
        if (!m_hostContent)
            m_window->setFlags(flags);
    });
}

void QtWindowManager::setSize(const QSizeF& logicalSize) {
    // toSize() rounds to whole units: 800.4 x 600.5 becomes 800 x 601.
    whenAttached([this, logicalSize] { m_window->resize(logicalSize.toSize()); });
}

void QtWindowManager::center() {
    whenAttached([this] { centerNow(); });
}

void QtWindowManager::centerNow() {
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), m_window->size());
    // The available area leaves out task bars and docks. With 1920 x 1040 available from (0, 0),
    // an 800 x 600 window goes to (560, 220).
    frame.moveCenter(screen->availableGeometry().center());
    m_window->setPosition(frame.topLeft());
}

void QtWindowManager::setBackgroundColor(const QColor& color) {
    // A transparent top-level window needs a compositor and shows black without one; the
    // application frame paints its own background, so only opaque colours are applied.
    whenAttached([this, color] {
        // The colour belongs to the application's Quick window, even when other requests act on
        // the host's top level.
        auto* quick = qobject_cast<QQuickWindow*>(m_content.data());
        if (quick && color.alpha() == 255)
            quick->setColor(color);
    });
}

void QtWindowManager::setSkipTaskbar(bool skip) {
    whenAttached([this, skip] {
        if (!m_hostContent)
            m_window->setFlag(Qt::Tool, skip);
    });
}

void QtWindowManager::show() {
    whenAttached([this] {
        // A host window shows itself at the first frame.
        if (m_hostContent)
            return;
        // Transparent rather than hidden, because a hidden window draws no frame and the signal
        // that reveals it would not come. After the first frame nothing would restore the opacity,
        // so it is left alone.
        if (!m_firstFrameSeen)
            m_window->setOpacity(0.0);
        m_window->showNormal();
    });
}

void QtWindowManager::focus() {
    whenAttached([this] {
        m_window->raise();
        m_window->requestActivate();
    });
}

// Asks the sources in turn and takes the first that has an answer: the Windows setting, the
// environment variable, the portal, then the palette.
bool QtWindowManager::systemPrefersDark() const {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // The setting says whether light is used, so 0 means dark.
    if (light.isValid())
        return light.toInt() == 0;
#endif
    const QString forced = qEnvironmentVariable("STUDYQUILL_SYSTEM_THEME");
    // Any other non-empty value, "Dark" included, means light.
    if (!forced.isEmpty())
        return forced == QLatin1String("dark");
    // The first call may block on the portal's answer; nullopt falls through to the palette.
    if (const std::optional<bool> dark = m_colorScheme->prefersDark())
        return *dark;
    // Without a colour-scheme setting, a dark desktop palette tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace host
