#include "services/network/network_start.h"

#include "helpers/first_frame_gate.h"

#include <qcoro/qcorosignal.h>

namespace {

FirstFrameGate& gate() {
    // Never deleted: a task still waiting when the program ends stays reachable, as one waiting
    // for a reply does.
    static FirstFrameGate* const instance = new FirstFrameGate;
    return *instance;
}

} // namespace

void NetworkStart::hold(int longestMs) {
    gate().hold(longestMs);
}

void NetworkStart::openAfterFirstFrame(QQuickWindow* window) {
    gate().openAfterFirstFrame(window);
}

bool NetworkStart::isOpen() {
    return gate().isOpen();
}

QCoro::Task<> NetworkStart::ready() {
    if (isOpen())
        co_return;
    co_await qCoro(&gate(), &FirstFrameGate::opened);
}
