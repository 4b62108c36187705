/*
 * Builds a frame with notched corners as a painter path and paints it as a QML item. WeirdBorder
 * computes the shape from a rectangle and a frame width; WeirdBorderItem keeps the last outline
 * and asks for a new one only when its bounds or frame width change. Its setters just store the
 * value, emit a signal and schedule a repaint.
 */
#include "render/weird_border.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Four circles of radius `radius` centred on the corners of `rect`.
QPainterPath bevels(const QRectF& rect, qreal radius) {
    // Only the quarter of each circle inside the rectangle cuts anything; the rest lies outside
    // it.
    QPainterPath path;
    for (const QPointF& corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        path.addEllipse(corner, radius, radius);
    return path;
}

QPainterPath rectanglePath(const QRectF& rect) {
    QPainterPath path;
    // A rectangle shrunk past its middle has a negative side and gives an empty path. With 100 by
    // 40 and a frame of 25 the inner one is 50 by -10, so nothing is subtracted and the shape
    // stays solid.
    if (rect.isValid())
        path.addRect(rect);
    return path;
}

} // namespace

QPainterPath WeirdBorder::getOuterPath(const QRectF& rect) const {
    const qreal w = m_frameWidth;
    const QPainterPath outer = rectanglePath(rect).subtracted(bevels(rect, kCornerRadius));
    const QRectF shrunk = rect.adjusted(w, w, -w, -w);
    // The inner notches keep the centres of the outer corners and only grow by the frame width.
    // For a width of 4 the radii are 30 and 34, so the frame is 4 wide along the curves too.
    const QPainterPath inner = rectanglePath(shrunk).subtracted(bevels(rect, kCornerRadius + w));
    return outer.subtracted(inner);
}

QPainterPath WeirdBorder::getInnerPath(const QRectF& rect) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPath(getOuterPath(rect));
    return path;
}

WeirdBorder WeirdBorder::scale(qreal) const {
    return WeirdBorder();
}

WeirdBorderItem::WeirdBorderItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void WeirdBorderItem::setFrameWidth(qreal width) {
    if (qFuzzyCompare(width, m_frameWidth))
        return;
    m_frameWidth = width;
    emit frameWidthChanged();
    update();
}

void WeirdBorderItem::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void WeirdBorderItem::setBottomColor(const QColor& color) {
    if (color == m_bottomColor)
        return;
    m_bottomColor = color;
    emit colorChanged();
    update();
}

void WeirdBorderItem::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    // A pen would stroke the outline and make the frame wider than asked.
    painter->setPen(Qt::NoPen);
    // The bottom colour starts out invalid, which means a single colour; setting an invalid one
    // again turns the gradient off.
    if (m_bottomColor.isValid()) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(1, m_bottomColor);
        painter->setBrush(gradient);
    } else {
        painter->setBrush(m_color);
    }
    // Colours are not compared, as they do not affect the shape. The stored width starts at -1,
    // unlike the default width of 1, so a first paint with that default builds the outline.
    if (bounds != m_outlineBounds || m_frameWidth != m_outlineFrameWidth) {
        m_outline = WeirdBorder(m_frameWidth).getOuterPath(bounds);
        m_outlineBounds = bounds;
        m_outlineFrameWidth = m_frameWidth;
    }
    painter->drawPath(m_outline);
}
