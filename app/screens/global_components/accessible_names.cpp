#include "screens/global_components/accessible_names.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

void AccessibleNames::set(QQuickItem* item, const QString& name) {
    if (!item)
        return;
    // The attached property by its QML name, resolved in a context that imports QtQuick.
    QQmlContext* context = qmlContext(item);
    for (QObject* up = item; !context && up; up = up->parent())
        context = qmlContext(up);
    QQmlProperty(item, QStringLiteral("Accessible.name"), context).write(name);
}
