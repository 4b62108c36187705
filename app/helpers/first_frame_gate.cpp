#include "helpers/first_frame_gate.h"

#include <QQuickWindow>
#include <QTimer>
#include <memory>

void FirstFrameGate::hold(int longestMs) {
    m_held = true;
    QTimer::singleShot(longestMs, this, &FirstFrameGate::open);
}

void FirstFrameGate::openAfterFirstFrame(QQuickWindow* window) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Queued behind whatever the first frame set going (saving a screenshot, showing the window).
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection] {
        disconnect(*connection);
        QTimer::singleShot(0, this, &FirstFrameGate::open);
    });
}

void FirstFrameGate::open() {
    if (!m_held)
        return;
    m_held = false;
    emit opened();
}
