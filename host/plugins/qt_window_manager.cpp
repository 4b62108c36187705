#include "host/plugins/qt_window_manager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <qcoro/qcorosignal.h>

namespace host {

namespace {

// Emitted once a window has been attached; ensureInitialized() waits on it.
class AttachSignal : public QObject {
    Q_OBJECT
signals:
    void attached();
};

AttachSignal& attachSignal() {
    static AttachSignal signal;
    return signal;
}

} // namespace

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
    emit attachSignal().attached();
}

QCoro::Task<> QtWindowManager::ensureInitialized() {
    if (!m_window)
        co_await qCoro(&attachSignal(), &AttachSignal::attached);
}

bool QtWindowManager::isFullScreen() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void QtWindowManager::setFullScreen(bool fullScreen) {
    if (m_window)
        m_window->setWindowStates(fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
}

bool QtWindowManager::isMaximized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

void QtWindowManager::unmaximize() {
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
}

bool QtWindowManager::isMinimized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void QtWindowManager::restore() {
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
}

void QtWindowManager::setTitleBarStyle(platform::TitleBarStyle style, bool windowButtonsVisible) {
    if (!m_window)
        return;
    Qt::WindowFlags flags = Qt::Window;
    if (style == platform::TitleBarStyle::Hidden)
        flags |= Qt::FramelessWindowHint;
    else if (windowButtonsVisible)
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    m_window->setFlags(flags);
}

void QtWindowManager::setSize(const QSizeF& logicalSize) {
    if (m_window)
        m_window->resize(logicalSize.toSize());
}

void QtWindowManager::center() {
    if (!m_window)
        return;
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
    auto* quick = qobject_cast<QQuickWindow*>(m_window.data());
    if (quick && color.alpha() == 255)
        quick->setColor(color);
}

void QtWindowManager::setSkipTaskbar(bool skip) {
    if (m_window)
        m_window->setFlag(Qt::Tool, skip);
}

void QtWindowManager::show() {
    if (!m_window)
        return;
    if (!m_firstFrameSeen)
        m_window->setOpacity(0.0);
    m_window->showNormal();
}

void QtWindowManager::focus() {
    if (m_window) {
        m_window->raise();
        m_window->requestActivate();
    }
}

bool QtWindowManager::systemPrefersDark() const {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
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

#include "qt_window_manager.moc"
