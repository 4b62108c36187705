#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Asks the platform to keep the display awake while a screen is shown. Reading screens leave
// the request in place when they close (`releaseOnClose` false); others give it back.
class KeepAwake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool releaseOnClose MEMBER m_releaseOnClose NOTIFY releaseOnCloseChanged)

public:
    explicit KeepAwake(QObject* parent = nullptr);
    ~KeepAwake() override;

signals:
    void releaseOnCloseChanged();

private:
    bool m_releaseOnClose = false;
};
