#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

// Whether the window's first frame is out. Start-up holds it shut while it builds the first
// screen, so parts that frame can do without (the dashboard below its greeting) are built just
// after it and the window appears sooner. Open unless held: a screen built without start-up
// (tests, the self-test, tools) is built whole at once.
class FirstFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

public:
    explicit FirstFrame(QObject* parent = nullptr);
    static FirstFrame* create(QQmlEngine*, QJSEngine*) { return new FirstFrame; }

    // Shut for at most `longestMs`: a window that is never drawn (started minimised, no screen)
    // must not keep the rest of its first screen away.
    static void hold(int longestMs = 1000);
    // Opens once `window` has drawn its first frame and the event loop has turned once.
    static void openAfterFirstFrame(QQuickWindow* window);
    static bool isDrawn();

    bool drawn() const { return isDrawn(); }

signals:
    void drawnChanged();
};
