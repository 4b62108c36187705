/*
 * Turns a formula request into a picture, taking it from the disk cache when it is there and
 * otherwise typesetting it to SVG and painting that. A fresh picture is returned at once and
 * queued, and saveUnsaved() or the destructor writes the queue later. When typesetting fails the
 * caller still gets an image, a fallback that carries the error as text and is never queued.
 */
#include "render/formula_worker.h"

#include "helpers/logging.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <utility>

// The resolved path is kept as well as passed to the engine, so that the cache version is computed
// from the same bundle that does the typesetting.
FormulaWorker::FormulaWorker(const QString& bundlePath, const QString& diskCacheDir)
    : m_engine(bundlePath.isEmpty() ? MathJaxEngine::defaultBundle() : bundlePath),
      m_bundlePath(bundlePath.isEmpty() ? MathJaxEngine::defaultBundle() : bundlePath),
      m_diskCacheDir(diskCacheDir) {}

FormulaWorker::~FormulaWorker() {
    saveUnsaved();
}

void FormulaWorker::warmUp() {
    // A failed load is logged once, however often this is called.
    if (!m_engine.load() && !m_reportedFailure) {
        m_reportedFailure = true;
        Log::debug(m_engine.errorString(), QStringLiteral("FormulaRenderer - load"));
    }
}

FormulaDiskCache& FormulaWorker::diskCache() {
    if (!m_diskCache) {
        // Pictures are kept only for a typesetter that can be read, under its own version.
        const QByteArray version = m_diskCacheDir.isEmpty()
                                       ? QByteArray()
                                       : FormulaDiskCache::versionOfBundle(m_bundlePath);
        m_diskCache.emplace(m_diskCacheDir, version);
    }
    return *m_diskCache;
}

QImage FormulaWorker::draw(const FormulaRequest& request) {
    if (std::optional<QImage> stored = diskCache().find(request))
        return *stored;
    // Stays false unless typeset() reaches its end, so each early return there leaves the picture
    // out of the cache.
    bool keep = false;
    const QImage image = typeset(request, keep);
    if (keep && diskCache().enabled())
        m_unsaved.append({request, image});
    return image;
}

void FormulaWorker::saveUnsaved() {
    // Empties the member before writing, so a second call, such as the one from the destructor,
    // does not store the same pictures again.
    const auto unsaved = std::exchange(m_unsaved, {});
    for (const auto& [request, image] : unsaved)
        diskCache().store(request, image);
}

// `keep` tells whether the picture is MathJax's own (a fallback is never kept).
QImage FormulaWorker::typeset(const FormulaRequest& request, bool& keep) {
    const std::optional<FormulaSvg> formula =
        m_engine.typeset(request.latex, request.pixelSize, request.weight, request.colour);
    if (formula)
        ++m_typesetCount;
    if (!formula) {
        Log::debug(m_engine.errorString(), QStringLiteral("FormulaRenderer - render"));
        QImage fallback = FormulaRenderer::fallbackImage(request);
        fallback.setText(FormulaRenderer::kErrorKey, m_engine.errorString());
        return fallback;
    }
    QSvgRenderer svg(formula->svg);
    if (!svg.isValid()) {
        Log::debug(QStringLiteral("unreadable SVG for ") + request.latex,
                   QStringLiteral("FormulaRenderer - render"));
        QImage fallback = FormulaRenderer::fallbackImage(request);
        fallback.setText(FormulaRenderer::kErrorKey, QStringLiteral("unreadable SVG"));
        return fallback;
    }
    // Rounds up so no edge is cut off, and keeps at least one pixel because a QImage without area
    // is null. A width of 10.2 at scale 1.5 is 15.3, giving 16 pixels.
    const QSize pixels(std::max(1, int(std::ceil(formula->size.width() * request.scale))),
                       std::max(1, int(std::ceil(formula->size.height() * request.scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(request.colour.alphaF());
    svg.render(&painter, QRectF(QPointF(0, 0), formula->size * request.scale));
    painter.end();
    // Set after painting: the drawing above is already scaled to device pixels, and a ratio set
    // earlier would make QPainter scale it again.
    image.setDevicePixelRatio(request.scale);
    if (formula->parseError)
        image.setText(FormulaRenderer::kErrorKey, formula->errorMessage);
    // MathJax's error picture is not kept: the next version of the text rules may typeset it.
    keep = !formula->parseError;
    return image;
}
