#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The store-review prompt: there is none on the desktop, so nothing is shown and the settings'
// show_review_date is never written.
class ReviewHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static void reviewApp() {}
};
