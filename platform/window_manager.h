#pragma once

#include "platform/plugin.h"

#include <QColor>
#include <QSizeF>
#include <qcoro/qcorotask.h>

class QWindow;

namespace platform {

enum class TitleBarStyle { Normal, Hidden };

// Control of the application's top-level window.
class WindowManager : public Plugin {
public:
    static constexpr const char* kName = "window_control";

    // Hands the application's top-level window to the plug-in; later calls act on it.
    virtual void attach(QWindow* window) = 0;
    virtual QCoro::Task<> ensureInitialized() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;
    virtual void setTitleBarStyle(TitleBarStyle style, bool windowButtonsVisible) = 0;
    virtual void setSize(const QSizeF& logicalSize) = 0;
    virtual void center() = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    // Shows the window; the host makes it visible only once its first frame has been drawn.
    virtual void show() = 0;
    virtual void focus() = 0;

    // True when the operating system asks applications for a dark appearance.
    virtual bool systemPrefersDark() const = 0;
};

} // namespace platform
