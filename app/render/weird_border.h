#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The notched frame of the challenge answer buttons: a rectangle with a quarter-circle notch of
// radius 30 cut out of each corner, drawn as a frame `frameWidth` wide along that outline. A frame
// wider than half the rectangle leaves no hole, so the outline is the whole notched rectangle.
class WeirdBorder {
public:
    static constexpr qreal kCornerRadius = 30;

    explicit WeirdBorder(qreal frameWidth = 1) : m_frameWidth(frameWidth) {}

    qreal cornerRadius() const { return kCornerRadius; }
    qreal frameWidth() const { return m_frameWidth; }

    // The frame: the notched rectangle minus its inner shape.
    QPainterPath getOuterPath(const QRectF& rect) const;
    // The frame again, with even-odd filling.
    QPainterPath getInnerPath(const QRectF& rect) const;
    // Always the default border (radius 30, frame 1): the shape does not grow with the factor.
    WeirdBorder scale(qreal factor) const;

private:
    qreal m_frameWidth;
};

// Draws WeirdBorder's outline in QML, filled with one colour or a vertical gradient from `color`
// to `bottomColor`.
class WeirdBorderItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(WeirdBorder)
    Q_PROPERTY(qreal frameWidth READ frameWidth WRITE setFrameWidth NOTIFY frameWidthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY colorChanged)

public:
    explicit WeirdBorderItem(QQuickItem* parent = nullptr);

    qreal frameWidth() const { return m_frameWidth; }
    void setFrameWidth(qreal width);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor bottomColor() const { return m_bottomColor; }
    void setBottomColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void frameWidthChanged();
    void colorChanged();

private:
    qreal m_frameWidth = 1;
    QColor m_color = Qt::black;
    QColor m_bottomColor; // invalid: no gradient
    // The outline of the last paint: its boolean path operations cost ten times the fill, and
    // a colour animation repaints every frame at the same size.
    QPainterPath m_outline;
    QRectF m_outlineBounds;
    qreal m_outlineFrameWidth = -1;
};
