#pragma once

#include "platform/window_manager.h"

#include <QPointer>
#include <QWindow>
#include <functional>
#include <vector>

namespace host {

// Window control over Qt. The application attaches its top-level window once it has built it;
// requests made before that are kept and applied, in order, when it arrives. The window becomes
// visible only after its first frame has been drawn (it is shown fully transparent and made opaque
// on that frame, where the platform supports opacity).
class QtWindowManager : public platform::WindowManager {
public:
    using FirstFrameHook = std::function<void(QWindow*)>;
    explicit QtWindowManager(FirstFrameHook onFirstFrame = {});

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

    QPointer<QWindow> m_window;
    std::vector<std::function<void()>> m_pending;
    FirstFrameHook m_onFirstFrame;
    bool m_firstFrameSeen = false;
};

} // namespace host
