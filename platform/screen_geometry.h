#pragma once

#include "platform/plugin.h"

#include <QRect>

namespace platform {

// The screen the window is on, as the window manager sees it.
class ScreenGeometry : public Plugin {
public:
    static constexpr const char* kName = "screen_geometry";
    // Available area of the primary screen in logical pixels.
    virtual QRect primaryScreenArea() const = 0;
    virtual qreal devicePixelRatio() const = 0;
};

} // namespace platform
