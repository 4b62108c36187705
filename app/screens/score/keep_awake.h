#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Keeps the display awake while it lives: a screen that a student reads without touching
// (the history, a review) declares one.
class KeepAwake : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KeepAwake(QObject* parent = nullptr);
    ~KeepAwake() override;
};
