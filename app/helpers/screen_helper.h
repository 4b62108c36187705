#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Blocking screenshots of the answer review: the desktop has no such switch, so it does nothing.
class ScreenHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static void preventScreenshotOn() {}
};
