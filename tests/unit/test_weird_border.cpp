// The notched frame of the challenge buttons: which points its paths hold.
#include "render/weird_border.h"

#include <QLineF>
#include <QTest>
#include <algorithm>
#include <cmath>

class WeirdBorderTest : public QObject {
    Q_OBJECT

private slots:
    // Each point is placed by its distance from an edge or a corner. For example, (5, 5) is about
    // 7.1 from the top-left corner and (190, 92) about 12.8 from the bottom-right one, both well
    // within the notch radius of 30.
    void outerPath_data() {
        QTest::addColumn<qreal>("frameWidth");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        // The rectangle is 200 × 100 at the origin; notches have radius 30.
        QTest::newRow("in the top-left notch") << 1.0 << QPointF(5, 5) << false;
        QTest::newRow("in the bottom-right notch") << 1.0 << QPointF(190, 92) << false;
        QTest::newRow("on the top edge of the frame") << 1.0 << QPointF(100, 0.5) << true;
        QTest::newRow("on the left edge of the frame") << 1.0 << QPointF(0.5, 50) << true;
        // 30.5 from the corner: between the notch (30) and the inner arc (31).
        QTest::newRow("on the frame along a notch") << 1.0 << QPointF(21.57, 21.57) << true;
        QTest::newRow("just inside the frame") << 1.0 << QPointF(100, 2) << false;
        QTest::newRow("the middle is the hole") << 1.0 << QPointF(100, 50) << false;
        // The point is 3 below the top edge: inside a frame 4 wide, but in the hole of a frame 1
        // wide, as (100, 2) is above.
        QTest::newRow("wide frame covers the middle") << 4.0 << QPointF(100, 3) << true;
        // A frame wider than half the rectangle leaves no hole, while the notches and the outer
        // edge must still limit the shape.
        QTest::newRow("huge frame: the middle is filled") << 1000.0 << QPointF(100, 50) << true;
        QTest::newRow("huge frame: notches stay cut") << 1000.0 << QPointF(5, 95) << false;
        QTest::newRow("huge frame: nothing outside the rectangle")
            << 1000.0 << QPointF(205, 50) << false;
    }
    void outerPath() {
        QFETCH(qreal, frameWidth);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        const WeirdBorder border(frameWidth);
        const QRectF rect(0, 0, 200, 100);
        QCOMPARE(border.getOuterPath(rect).contains(point), inside);
        // The inner path must hold the same points as the outer one, so one expected value serves
        // both.
        const QPainterPath inner = border.getInnerPath(rect);
        QCOMPARE(inner.fillRule(), Qt::OddEvenFill);
        QCOMPARE(inner.contains(point), inside);
    }

    // Every point of the rectangle more than 30 from all corners, and no other point.
    void hugeFrameIsTheWholeNotchedRectangle() {
        const QRectF rect(0, 0, 200, 100);
        const QPainterPath outer = WeirdBorder(1000).getOuterPath(rect);
        // The grid runs past the rectangle on all sides. Starting at -4.75 with steps of 2.5, it
        // never lands on 0, 100 or 200, so no sample lies exactly on an edge.
        for (qreal x = -4.75; x < 205; x += 2.5) {
            for (qreal y = -4.75; y < 105; y += 2.5) {
                // Starts above any distance in the grid, so the first corner always replaces it.
                qreal nearest = 1e9;
                for (const QPointF& corner :
                     {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
                    nearest = std::min(nearest, QLineF(corner, QPointF(x, y)).length());
                if (std::abs(nearest - 30) < 0.5)
                    continue; // the arc is drawn with straight pieces
                const bool expected = rect.contains(QPointF(x, y)) && nearest > 30;
                QVERIFY2(outer.contains(QPointF(x, y)) == expected,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }

    void scaleKeepsTheDefaults() {
        // The scaled border has neither the width 640 nor a multiple of it, but radius 30 and
        // width 1.
        const WeirdBorder scaled = WeirdBorder(640).scale(3);
        QCOMPARE(scaled.cornerRadius(), 30.0);
        QCOMPARE(scaled.frameWidth(), 1.0);
    }
};

QTEST_GUILESS_MAIN(WeirdBorderTest)
#include "test_weird_border.moc"
