#pragma once

// Frame timing shared by the frame benchmarks: the time from a change to the frame that shows
// it, the cost of every frame of an animation, and the longest / median of a set of times.
// With STUDYQUILL_FRAME_CLOCK=thread, timeToFrame counts the UI thread's processor time
// instead of the wall clock: on a machine busy with other work, the program's own share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickView>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace frame_timing {

inline bool threadClock() {
    static const bool thread = qgetenv("STUDYQUILL_FRAME_CLOCK") == "thread";
    return thread;
}

inline double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs `step` and waits for the window's next frame; the time in milliseconds.
inline double timeToFrame(QQuickWindow* window, const std::function<void()>& step) {
    bool swapped = false;
    const auto connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadClock() ? threadMs() : 0;
    step();
    window->update();
    while (!swapped && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = threadClock() ? threadMs() - cpuStart : double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    return ms;
}

struct Summary {
    double longest = 0;
    double median = 0;
};

inline Summary summarise(std::vector<double> times) {
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times.back(), times[times.size() / 2]};
}

struct Frames {
    double longestCost = 0;
    double medianCost = 0;
    double longestGap = 0;
    int count = 0;
};

// Records the frames of `window` while `running` says the animation lasts: the cost of a frame
// is the time from the end of its animation step to its swap.
inline Frames recordFrames(QQuickWindow* window, const std::function<bool()>& running) {
    QElapsedTimer clock;
    clock.start();
    std::vector<double> costs;
    std::vector<double> swaps;
    double animated = -1;
    const auto a = QObject::connect(window, &QQuickWindow::afterAnimating, window,
                                    [&] { animated = double(clock.nsecsElapsed()) / 1e6; });
    const auto b = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (animated >= 0)
            costs.push_back(now - animated);
        swaps.push_back(now);
        animated = -1;
    });
    while (running() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    QObject::disconnect(a);
    QObject::disconnect(b);
    Frames frames;
    frames.count = int(costs.size());
    const Summary summary = summarise(costs);
    frames.longestCost = summary.longest;
    frames.medianCost = summary.median;
    for (std::size_t i = 1; i < swaps.size(); ++i)
        frames.longestGap = std::max(frames.longestGap, swaps[i] - swaps[i - 1]);
    return frames;
}

// The floor's page, given as QML text, shown alone in a plain 1280 × 720 view; null, with the
// reason printed, when it does not load.
inline std::unique_ptr<QQuickView> showFloorPage(const char* qml) {
    auto view = std::make_unique<QQuickView>();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    auto* component = new QQmlComponent(view->engine(), view.get());
    component->setData(qml, QUrl());
    view->setContent(QUrl(), component, component->create());
    if (!view->rootObject()) {
        std::fprintf(stderr, "the floor page did not load: %s\n",
                     qPrintable(component->errorString()));
        return nullptr;
    }
    view->resize(1280, 720);
    view->show();
    return view;
}

} // namespace frame_timing
