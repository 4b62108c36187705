#include "render/formula_worker.h"

#include "helpers/logging.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

FormulaWorker::FormulaWorker(const QString& bundlePath)
    : m_engine(bundlePath.isEmpty() ? MathJaxEngine::defaultBundle() : bundlePath) {}

void FormulaWorker::warmUp() {
    if (!m_engine.load() && !m_reportedFailure) {
        m_reportedFailure = true;
        Log::debug(m_engine.errorString(), QStringLiteral("FormulaRenderer - load"));
    }
}

QImage FormulaWorker::draw(const FormulaRequest& request) {
    const std::optional<FormulaSvg> formula =
        m_engine.typeset(request.latex, request.pixelSize, request.weight, request.colour);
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
    const QSize pixels(std::max(1, int(std::ceil(formula->size.width() * request.scale))),
                       std::max(1, int(std::ceil(formula->size.height() * request.scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(request.colour.alphaF());
    svg.render(&painter, QRectF(QPointF(0, 0), formula->size * request.scale));
    painter.end();
    image.setDevicePixelRatio(request.scale);
    if (formula->parseError)
        image.setText(FormulaRenderer::kErrorKey, formula->errorMessage);
    return image;
}
