#pragma once

#include <QObject>

class QQuickWindow;

// Something start-up keeps shut until the window's first frame is out, so the work behind it
// does not hold that frame back. Open unless held: code without a window (tests, tools) is never
// kept waiting.
class FirstFrameGate : public QObject {
    Q_OBJECT

public:
    // Shut for at most `longestMs`: a window that is never drawn (started minimised, no screen)
    // must not keep it shut.
    void hold(int longestMs);
    // Opens once `window` has drawn its first frame and the event loop has turned once.
    void openAfterFirstFrame(QQuickWindow* window);
    bool isOpen() const { return !m_held; }

signals:
    void opened();

private:
    void open();

    bool m_held = false;
};
