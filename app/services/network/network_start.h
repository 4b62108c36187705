#pragma once

#include <qcoro/qcorotask.h>

class QQuickWindow;

// The network's first use waits for the window's first frame: loading the TLS backend, the
// network information plug-in and the first host look-up would otherwise hold that frame back.
// Open unless held, so code without a window (tests, tools) is never kept waiting.
class NetworkStart {
public:
    // Holds the network for at most `longestMs`; a window that is never drawn (started
    // minimised, no screen) must not keep it shut.
    static void hold(int longestMs = 1000);
    // Ends the hold once `window` has drawn its first frame and the event loop has turned once.
    static void openAfterFirstFrame(QQuickWindow* window);
    static bool isOpen();
    // Returns at once when open; otherwise when the hold ends.
    static QCoro::Task<> ready();
};
