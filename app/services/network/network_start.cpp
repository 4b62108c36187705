#include "services/network/network_start.h"

#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <qcoro/qcorosignal.h>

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
    // Never deleted: a task still waiting when the program ends stays reachable, as one waiting
    // for a reply does.
    static Gate* const instance = new Gate;
    return *instance;
}

} // namespace

void NetworkStart::hold(int longestMs) {
    gate().held = true;
    QTimer::singleShot(longestMs, &gate(), [] { gate().open(); });
}

void NetworkStart::openAfterFirstFrame(QQuickWindow* window) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Queued behind whatever the first frame set going, as the preloading is.
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, &gate(), [connection] {
        QObject::disconnect(*connection);
        QTimer::singleShot(0, &gate(), [] { gate().open(); });
    });
}

bool NetworkStart::isOpen() {
    return !gate().held;
}

QCoro::Task<> NetworkStart::ready() {
    if (isOpen())
        co_return;
    co_await qCoro(&gate(), &Gate::opened);
}

#include "network_start.moc"
