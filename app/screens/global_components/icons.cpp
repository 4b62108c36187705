#include "screens/global_components/icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString kProvider = QStringLiteral("icons");
}

Icons* Icons::create(QQmlEngine* engine, QJSEngine*) {

    if (engine && !engine->imageProvider(kProvider))
        engine->addImageProvider(kProvider, new IconProvider);
    return new Icons(nullptr);
}

QUrl Icons::source(const QString& name, const QColor& color) const {
    return QUrl(
        QStringLiteral("image://icons/%1/%2").arg(name, color.name(QColor::HexArgb).mid(1)));
}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    const QColor color(QLatin1Char('#') + id.section(QLatin1Char('/'), 1, 1));
    QFile file(QStringLiteral(":/qt/qml/Studyquill/assets/icons/%1.svg").arg(name));
    const QSize target =
        requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray svg = file.readAll();
        svg.replace("currentColor", color.isValid() ? color.name().toLatin1() : "#000000");
        QSvgRenderer renderer(svg);
        QPainter painter(&image);
        if (color.isValid() && color.alphaF() < 1)
            painter.setOpacity(color.alphaF());
        renderer.render(&painter);
    }
    if (size)
        *size = target;
    return image;
}
