#pragma once

#include "host/plugins/desktop_color_scheme.h"
#include "platform/window_manager.h"

#include <QPointer>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

namespace host {

// Window control over Qt. The application attaches its top-level window once it has built it;
// requests made before that are kept and applied, in order, when it arrives. The window becomes
// visible only after its first frame has been drawn (it is shown fully transparent and made opaque
// on that frame, where the platform supports opacity). Its title bar follows the desktop's colour
// scheme where the platform takes such a request (X11), also when the scheme changes.
class QtWindowManager : public platform::WindowManager {
public:
    using FirstFrameHook = std::function<void(QWindow*)>;
    // With `hostContent` (Windows), the host's window is the top level: the application's window
    // goes inside that content window, and the host shows the whole at the first frame.
    explicit QtWindowManager(FirstFrameHook onFirstFrame = {}, QWindow* hostContent = nullptr);
    ~QtWindowManager() override;

    void attach(QWindow* window) override;
    QCoro::Task<> ensureInitialized() override;

    bool isFullScreen() const override;
    void setFullScreen(bool fullScreen) override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    void setTitleBarStyle(platform::TitleBarStyle style, bool windowButtonsVisible) override;
    void setSize(const QSizeF& logicalSize) override;
    void center() override;
    void setBackgroundColor(const QColor& color) override;
    void setSkipTaskbar(bool skip) override;
    void show() override;
    void focus() override;
    bool systemPrefersDark() const override;

private:
    void whenAttached(std::function<void()> request);
    void centerNow();
    void applyTitleBarTheme();
    void embedInHost(QWindow* window);
    QWindow* hostTopLevel(QWindow* content);

    QPointer<QWindow> m_window;  // the top level that requests act on
    QPointer<QWindow> m_content; // the application's window
    std::vector<std::function<void()>> m_pending;
    FirstFrameHook m_onFirstFrame;
    QWindow* m_hostContent = nullptr;
    std::unique_ptr<QWindow> m_hostTopLevel; // the host's window, as Qt sees a foreign one
    bool m_firstFrameSeen = false;
    std::unique_ptr<DesktopColorScheme> m_colorScheme;
    std::unique_ptr<QObject> m_themeWatch;
};

} // namespace host
