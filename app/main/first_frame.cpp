#include "main/first_frame.h"

#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace {

class Gate : public QObject {
    Q_OBJECT
public:
    bool held = false;

    void open() {
        if (!held)
            return;
        held = false;
        emit opened();
    }

signals:
    void opened();
};

Gate& gate() {
    // Never deleted: every engine's singleton listens to the one start.
    static Gate* const instance = new Gate;
    return *instance;
}

} // namespace

FirstFrame::FirstFrame(QObject* parent) : QObject(parent) {
    connect(&gate(), &Gate::opened, this, &FirstFrame::drawnChanged);
}

void FirstFrame::hold(int longestMs) {
    gate().held = true;
    QTimer::singleShot(longestMs, &gate(), [] { gate().open(); });
}

void FirstFrame::openAfterFirstFrame(QQuickWindow* window) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Queued behind whatever the first frame set going (saving a screenshot, showing the window).
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, &gate(), [connection] {
        QObject::disconnect(*connection);
        QTimer::singleShot(0, &gate(), [] { gate().open(); });
    });
}

bool FirstFrame::isDrawn() {
    return !gate().held;
}

#include "first_frame.moc"
