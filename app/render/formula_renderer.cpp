#include "render/formula_renderer.h"

#include "render/formula_worker.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPromise>
#include <memory>

namespace {

// About 64 MB of formula images.
constexpr qsizetype kCacheKilobytes = 64 * 1024;

} // namespace

QString FormulaRequest::cacheKey() const {
    return QStringLiteral("%1|%2|%3|%4|")
               .arg(pixelSize)
               .arg(weight)
               .arg(colour.name(QColor::HexArgb))
               .arg(scale) +
           latex;
}

FormulaRenderer::FormulaRenderer(const QString& bundlePath, QObject* parent)
    : QObject(parent), m_worker(new FormulaWorker(bundlePath)), m_cache(kCacheKilobytes) {
    m_thread.setObjectName(QStringLiteral("FormulaRenderer"));
    m_worker->moveToThread(&m_thread);
    // The engine is made, used and destroyed on the worker thread.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // Below the UI thread where the system honours it (Windows), so frames win the CPU.
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->warmUp(); }, Qt::QueuedConnection);
}

FormulaRenderer::~FormulaRenderer() {
    m_thread.quit();
    m_thread.wait();
}

QFuture<QImage> FormulaRenderer::render(const FormulaRequest& request) {
    const QString key = request.cacheKey();
    QMutexLocker lock(&m_mutex);
    if (const QImage* cached = m_cache.object(key))
        return QtFuture::makeReadyFuture(*cached);
    if (const auto pending = m_pending.constFind(key); pending != m_pending.cend())
        return *pending;

    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    m_pending.insert(key, future);
    promise->start();
    QMetaObject::invokeMethod(
        m_worker,
        [this, worker = m_worker, request, key, promise] {
            const QImage image = worker->draw(request);
            store(key, image);
            promise->addResult(image);
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

void FormulaRenderer::store(const QString& key, const QImage& image) {
    QMutexLocker lock(&m_mutex);
    m_pending.remove(key);
    m_cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

int FormulaRenderer::cachedCount() const {
    QMutexLocker lock(&m_mutex);
    return int(m_cache.count());
}

void FormulaRenderer::clearCache() {
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
}

QImage FormulaRenderer::fallbackImage(const FormulaRequest& request) {
    QFont font;
    font.setPixelSize(request.pixelSize);
    const QFontMetricsF metrics(font);
    const QString text = request.latex.isEmpty() ? QStringLiteral("?") : request.latex;
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    QImage image((size * request.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(request.scale);
    image.fill(QColor(0xfd, 0xec, 0xea));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0xc6, 0x28, 0x28));
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    return image;
}
