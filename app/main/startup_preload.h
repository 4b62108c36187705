#pragma once

class QQmlEngine;
class QQuickWindow;

// Once `window` has drawn its first frame and the event loop is idle, compiles the components
// the first question page needs (the formula line) and makes one of each, so that page does not
// stall while they load. MathJax itself is not loaded here: it waits for the first formula.
void preloadAfterFirstFrame(QQuickWindow* window, QQmlEngine* engine);
