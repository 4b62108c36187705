#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Names an item QML cannot reach with `Accessible.name`, such as the item a Popup shows itself
// in (screen readers announce a dialog by that item's name).
class AccessibleNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void set(QQuickItem* item, const QString& name);
};
