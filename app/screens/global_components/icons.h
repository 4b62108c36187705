#pragma once

#include "render/picture_disk_cache.h"

#include <QJSEngine>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtQml/qqmlregistration.h>

// Our own monochrome icons (assets/icons/NAME.svg, drawn with currentColor), painted in any
// colour by the image provider "icons": image://icons/NAME/RRGGBB. An icon drawn once at a
// size and colour is kept on disk and read back at the next start, which is several times
// cheaper than drawing the SVG again (the side bar alone asks for eight).
class IconProvider : public QQuickImageProvider {
public:
    // `cacheDirectory` empty: every icon is drawn.
    explicit IconProvider(const QString& cacheDirectory = defaultCacheDirectory());
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // <cache location>/icons.
    static QString defaultCacheDirectory();

private:
    QMutex m_cacheLock; // images may be asked for from the loading threads too
    PictureDiskCache m_cache;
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
