#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Attached to a text field that may take a password (`FieldAccess.name: "Password"`): assistive
// technology then reads the field through our own interface (TextFieldAccessible) instead of
// Qt Quick's. Qt 6.4's interface gives the typed password to anyone who asks and drops the name
// QML sets once the field turns into a password field; ours keeps the name and exposes only what
// the screen shows (the dots while hidden, the text once the student shows it).
class FieldAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FieldAccess is an attached property")
    QML_ATTACHED(FieldAccess)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    explicit FieldAccess(QObject* field);
    ~FieldAccess() override;

    static FieldAccess* qmlAttachedProperties(QObject* field);
    // The attached object of a field, or nullptr when it has none.
    static FieldAccess* of(const QObject* field);

    QString name() const { return m_name; }
    void setName(const QString& name);

signals:
    void nameChanged();

private:
    QString m_name;
};
