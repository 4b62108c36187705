#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtQml/qqmlregistration.h>

// Our own monochrome icons (assets/icons/NAME.svg, drawn with currentColor), painted in any
// colour by the image provider "icons": image://icons/NAME/RRGGBB.
class IconProvider : public QQuickImageProvider {
public:
    IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Icons(QObject* parent) : QObject(parent) {}
    // Adds the image provider to the engine the first time QML asks for an icon there.
    static Icons* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE QUrl source(const QString& name, const QColor& color) const;
};
