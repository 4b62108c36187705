/*
 * Measures the primary screen on the first call to any getter and keeps the result for the
 * process, so later screen changes are not seen. ScreenGeometry is preferred when registered, with
 * Qt's primary screen as the fallback.
 */
#include "main/constants.h"

#include "main/platform_services.h"
#include "platform/screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct FirstView {
    qreal physicalWidth = 0;
    qreal physicalHeight = 0;
    qreal ratio = 1;
};

const FirstView& firstView() {
    static const FirstView view = [] {
        FirstView v;
        QRect area;
        if (auto* screens = PlatformServices::get<platform::ScreenGeometry>()) {
            area = screens->primaryScreenArea();
            v.ratio = screens->devicePixelRatio();
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            area = screen->geometry();
            v.ratio = screen->devicePixelRatio();
        }
        // deviceWidth() and deviceHeight() divide by the ratio, so it must stay positive.
        if (v.ratio <= 0)
            v.ratio = 1;
        // A logical width of 1280 at ratio 1.5 gives 1920.
        v.physicalWidth = area.width() * v.ratio;
        v.physicalHeight = area.height() * v.ratio;
        return v;
    }();
    return view;
}

} // namespace

qreal Constants::physicalWidth() {
    return firstView().physicalWidth;
}
qreal Constants::physicalHeight() {
    return firstView().physicalHeight;
}
qreal Constants::devicePixelRatio() {
    return firstView().ratio;
}
