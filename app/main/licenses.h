#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Licences of the bundled third-party assets. A licence is registered with the path of its text,
// which is read only when a page asks for it.
class Licenses : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList packages READ packages CONSTANT)

public:
    // QML builds its own (Qt 6.4 constructs a singleton that has a default constructor); the
    // registry behind it is static.
    using QObject::QObject;

    static void add(const QString& package, const QString& textPath);
    static QStringList packages();
    // The licence text, or an empty text when the package is unknown or its file is missing.
    Q_INVOKABLE static QString text(const QString& package);
};
