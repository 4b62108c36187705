#include "host/plugins/qt_window_manager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>

namespace host {

QtWindowManager::QtWindowManager(FirstFrameHook onFirstFrame)
    : m_onFirstFrame(std::move(onFirstFrame)) {}

void QtWindowManager::attach(QWindow* window) {
    m_window = window;
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
        QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [this, quick] {
            if (m_firstFrameSeen)
                return;
            m_firstFrameSeen = true;
            quick->setOpacity(1.0);
            if (m_onFirstFrame)
                m_onFirstFrame(quick);
        });
    }
    const auto pending = std::exchange(m_pending, {});
    for (const auto& request : pending)
        request();
}

QCoro::Task<> QtWindowManager::ensureInitialized() {
    co_return;
}

void QtWindowManager::whenAttached(std::function<void()> request) {
    if (m_window)
        request();
    else
        m_pending.push_back(std::move(request));
}

bool QtWindowManager::isFullScreen() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void QtWindowManager::setFullScreen(bool fullScreen) {
    whenAttached([this, fullScreen] {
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
    if (style == platform::TitleBarStyle::Hidden)
        flags |= Qt::FramelessWindowHint;
    else if (windowButtonsVisible)
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    whenAttached([this, flags] { m_window->setFlags(flags); });
}

void QtWindowManager::setSize(const QSizeF& logicalSize) {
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
    frame.moveCenter(screen->availableGeometry().center());
    m_window->setPosition(frame.topLeft());
}

void QtWindowManager::setBackgroundColor(const QColor& color) {
    // A transparent top-level window needs a compositor and shows black without one; the
    // application frame paints its own background, so only opaque colours are applied.
    whenAttached([this, color] {
        auto* quick = qobject_cast<QQuickWindow*>(m_window.data());
        if (quick && color.alpha() == 255)
            quick->setColor(color);
    });
}

void QtWindowManager::setSkipTaskbar(bool skip) {
    whenAttached([this, skip] { m_window->setFlag(Qt::Tool, skip); });
}

void QtWindowManager::show() {
    whenAttached([this] {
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

bool QtWindowManager::systemPrefersDark() const {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    if (light.isValid())
        return light.toInt() == 0;
#endif
    const QString forced = qEnvironmentVariable("STUDYQUILL_SYSTEM_THEME");
    if (!forced.isEmpty())
        return forced == QLatin1String("dark");
    // Without a colour-scheme setting, a dark desktop palette tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace host
