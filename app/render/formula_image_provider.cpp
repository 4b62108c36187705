/*
 * Serves typeset formulas to Qt Quick as asynchronous images. A request is packed into an image
 * address by source, unpacked and checked by parse, then given to the renderer, whose future ends
 * in a response that the engine reads through textureFactory. The order and encoding of the fields
 * must stay the same in source and parse.
 */
#include "render/formula_image_provider.h"

#include <QFutureWatcher>
#include <QQuickTextureFactory>

namespace {

// The URL-safe alphabet has no '/', which parse uses to split the fields.
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Finishes on the thread that asked for the image; dropping the response drops the wait. A
// watcher rather than a continuation: Qt 6.4 keeps a continuation's future alive in a cycle.
class FormulaImageResponse : public QQuickImageResponse {
public:
    explicit FormulaImageResponse(const QFuture<QImage>& future) {
        QObject::connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, [this] {
            // A cancelled future has no result to read, so a null image is delivered and the
            // response still finishes.
            finish(m_watcher.isCanceled() ? QImage() : m_watcher.result());
        });
        // Set after connecting, so that a future which is already finished still reaches the
        // handler.
        m_watcher.setFuture(future);
    }
    explicit FormulaImageResponse(const QImage& image) {
        // Queued because the engine can connect to finished only once it has received this object;
        // a signal sent from the constructor would be lost.
        QMetaObject::invokeMethod(
            this, [this, image] { finish(image); }, Qt::QueuedConnection);
    }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    void finish(const QImage& image) {
        m_image = image;
        emit finished();
    }

    QFutureWatcher<QImage> m_watcher;
    QImage m_image;
};

} // namespace

FormulaImageProvider::FormulaImageProvider(std::shared_ptr<FormulaRenderer> renderer)
    : m_renderer(std::move(renderer)) {}

QString FormulaImageProvider::source(const FormulaRequest& request) {
    // Size 20, weight 500, opaque red and scale 2 give the fields 20/500/ffff0000/2, then the
    // encoded LaTeX. The colour loses its '#', which would start a fragment in the address; parse
    // puts it back.
    return QStringLiteral("image://%1/%2/%3/%4/%5/%6")
        .arg(QLatin1String(kId))
        .arg(request.pixelSize)
        .arg(request.weight)
        .arg(request.colour.name(QColor::HexArgb).mid(1))
        .arg(request.scale)
        .arg(QString::fromLatin1(request.latex.toUtf8().toBase64(kBase64)));
}

std::optional<FormulaRequest> FormulaImageProvider::parse(const QString& id) {
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() != 5)
        return std::nullopt;
    bool sizeOk = false;
    bool weightOk = false;
    bool scaleOk = false;
    FormulaRequest request;
    request.pixelSize = parts[0].toInt(&sizeOk);
    request.weight = parts[1].toInt(&weightOk);
    request.colour = QColor(QLatin1Char('#') + parts[2]);
    request.scale = parts[3].toDouble(&scaleOk);
    // With the abort option a character outside the alphabet fails the decoding instead of being
    // skipped, and latex then tests false below.
    const auto latex = QByteArray::fromBase64Encoding(
        parts[4].toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    // Sizes 1 to 256 and scales above 0 up to 8 pass, which bounds the picture an address can ask
    // for. A scale of NaN fails the comparisons too.
    const bool sane = sizeOk && weightOk && scaleOk && request.colour.isValid() && latex &&
                      request.pixelSize > 0 && request.pixelSize <= 256 && request.scale > 0 &&
                      request.scale <= 8;
    if (!sane)
        return std::nullopt;
    request.latex = QString::fromUtf8(*latex);
    return request;
}

QQuickImageResponse* FormulaImageProvider::requestImageResponse(const QString& id, const QSize&) {
    const std::optional<FormulaRequest> request = parse(id);
    // An address this provider did not make still answers, with the fallback picture.
    if (!request)
        return new FormulaImageResponse(FormulaRenderer::fallbackImage({.latex = id}));
    return new FormulaImageResponse(m_renderer->render(*request));
}
