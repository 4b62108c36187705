/*
 * Passes each call on to one process-wide FirstFrameGate, whose opened signal every FirstFrame
 * object repeats as drawnChanged, so the singletons of separate QML engines report the same state.
 */
#include "main/first_frame.h"

#include "helpers/first_frame_gate.h"

namespace {

FirstFrameGate& gate() {
    // Never deleted: every engine's singleton listens to the one start.
    static FirstFrameGate* const instance = new FirstFrameGate;
    return *instance;
}

} // namespace

FirstFrame::FirstFrame(QObject* parent) : QObject(parent) {
    connect(&gate(), &FirstFrameGate::opened, this, &FirstFrame::drawnChanged);
}

void FirstFrame::hold(int longestMs) {
    gate().hold(longestMs);
}

void FirstFrame::openAfterFirstFrame(QQuickWindow* window) {
    gate().openAfterFirstFrame(window);
}

bool FirstFrame::isDrawn() {
    return gate().isOpen();
}
