#pragma once

#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A process-wide handle on a navigator, so code outside the screen tree can reach the screen
// shown in it and its size.
class NavigatorKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Navigator keys are made by NavigationService")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QQuickItem* navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    explicit NavigatorKey(const QString& label, QObject* parent = nullptr)
        : QObject(parent), m_label(label) {}
    QString label() const { return m_label; }
    QQuickItem* navigator() const { return m_navigator; }
    void setNavigator(QQuickItem* navigator) {
        if (m_navigator == navigator)
            return;
        m_navigator = navigator;
        emit navigatorChanged();
    }

signals:
    void navigatorChanged();

private:
    QString m_label;
    QPointer<QQuickItem> m_navigator;
};

class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(NavigatorKey* navigatorKey READ navigatorKey CONSTANT)
    Q_PROPERTY(NavigatorKey* rootKey READ rootKey CONSTANT)

public:
    // QML builds its own (Qt 6.4 constructs a singleton that has a default constructor); the
    // keys are process-wide.
    using QObject::QObject;
    // The key given to the desktop shell ("shell") and the router's own ("root").
    static NavigatorKey* navigatorKey();
    static NavigatorKey* rootKey();
};
