/*
 * Maps each field to its attached object, so that of() can find the object from the bare field
 * pointer. Construction registers the entry and destruction removes it.
 */
#include "screens/global_components/field_access.h"

#include "screens/global_components/text_field_accessible.h"

#include <QHash>

namespace {

// The fields that carry the attached object; read by the accessibility factory on the UI thread.
QHash<const QObject*, FieldAccess*>& registry() {
    static QHash<const QObject*, FieldAccess*> fields;
    return fields;
}

} // namespace

FieldAccess::FieldAccess(QObject* field) : QObject(field) {
    TextFieldAccessible::install();
    registry().insert(field, this);
}

FieldAccess::~FieldAccess() {
    // The field may itself be in destruction here, so its pointer serves only as a key.
    registry().remove(parent());
}

FieldAccess* FieldAccess::qmlAttachedProperties(QObject* field) {
    return new FieldAccess(field);
}

FieldAccess* FieldAccess::of(const QObject* field) {
    return registry().value(field, nullptr);
}

void FieldAccess::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    // Sent after m_name is set, so a listener that asks back reads the new name.
    if (auto* item = qobject_cast<QQuickItem*>(parent())) {
        QAccessibleEvent event(item, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
