/*
 * Turns an icon name and a colour into a picture for QML. Icons::source writes both into an image
 * address, and the engine passes the part after the provider's name to IconProvider::requestImage.
 * That method takes the two apart again, reads the SVG from the resources and looks for a kept
 * picture on disk before it draws one. The provider is registered when the Icons singleton is
 * created.
 */
#include "screens/global_components/icons.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString kProvider = QStringLiteral("icons");
constexpr qint64 kCacheBytes = 4 * 1024 * 1024;

QImage drawIcon(QByteArray svg, const QColor& color, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The colour goes into the SVG text before it is parsed. color.name() is #RRGGBB without the
    // alpha, so transparency is applied through the painter instead: alpha 128 of 255 draws at
    // about half opacity.
    svg.replace("currentColor", color.isValid() ? color.name().toLatin1() : "#000000");
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    if (color.isValid() && color.alphaF() < 1)
        painter.setOpacity(color.alphaF());
    renderer.render(&painter);
    return image;
}
} // namespace

Icons* Icons::create(QQmlEngine* engine, QJSEngine*) {

    // The engine takes ownership of the provider. The check keeps one that is already registered,
    // together with its cache.
    if (engine && !engine->imageProvider(kProvider))
        engine->addImageProvider(kProvider, new IconProvider);
    return new Icons(nullptr);
}

QUrl Icons::source(const QString& name, const QColor& color) const {
    // HexArgb gives #AARRGGBB, and mid(1) drops the '#', which would otherwise start the URL's
    // fragment. Opaque red ends the address with ffff0000.
    return QUrl(
        QStringLiteral("image://icons/%1/%2").arg(name, color.name(QColor::HexArgb).mid(1)));
}

IconProvider::IconProvider(const QString& cacheDirectory)
    : QQuickImageProvider(QQuickImageProvider::Image),
      m_cache(cacheDirectory, QStringLiteral("studyquill-icon"), kCacheBytes) {}

QString IconProvider::defaultCacheDirectory() {
    return PictureDiskCache::defaultDirectory(QStringLiteral("icons"));
}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    const QColor color(QLatin1Char('#') + id.section(QLatin1Char('/'), 1, 1));
    const QSize target =
        requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    if (size)
        *size = target;
    QFile file(QStringLiteral(":/qt/qml/Studyquill/assets/icons/%1.svg").arg(name));
    // An unknown name yields a transparent picture of the wanted size, not a null image, which Qt
    // Quick would treat as a loading error.
    if (!file.open(QIODevice::ReadOnly)) {
        QImage blank(target, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    const QByteArray svg = file.readAll();
    // The drawing's own digest is in the key, so a changed icon is drawn again.
    const QString key =
        QStringLiteral("%1|%2|%3x%4")
            .arg(QString::fromLatin1(
                     QCryptographicHash::hash(svg, QCryptographicHash::Sha1).toHex().left(16)),
                 color.name(QColor::HexArgb))
            .arg(target.width())
            .arg(target.height());
    // Held through lookup, drawing and storing, so two threads asking for the same icon do not
    // draw it at the same time.
    QMutexLocker locker(&m_cacheLock);
    // A kept picture of another size counts as a miss. The conversion gives a hit the same pixel
    // format as a fresh drawing.
    if (std::optional<QImage> kept = m_cache.find(key); kept && kept->size() == target)
        return kept->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage image = drawIcon(svg, color, target);
    m_cache.store(key, image);
    return image;
}
