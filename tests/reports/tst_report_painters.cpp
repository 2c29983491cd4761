// The report card shapes: the folder front outline and its tab bounds, the bubble's points, and
// when the painters repaint.
#include "TestMain.h"
#include "restaurant/views/reports/RestaurantReportCardPainters.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// Compares against the path's stored elements, so a curve's control points count as well as its
// end points, and a point lying midway along a straight line is not found. Both axes must agree to
// within 0.01, which absorbs rounding.
bool hasPoint(const QPainterPath &p, QPointF pt)
{
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPointF e = p.elementAt(i);
        if (qAbs(e.x() - pt.x()) < 0.01 && qAbs(e.y() - pt.y()) < 0.01)
            return true;
    }
    return false;
}

// Lists the elements in path order for the failure messages, so that a point that is gone can be
// told from one that only moved.
QString points(const QPainterPath &p)
{
    QStringList out;
    for (int i = 0; i < p.elementCount(); ++i)
        out.append(QStringLiteral("(%1, %2)").arg(p.elementAt(i).x).arg(p.elementAt(i).y));
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestReportPainters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderTabEnd_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("tabEnd");
        QTest::newRow("400: 0.42 of the width") << 400.0 << 168.0;
        QTest::newRow("200") << 200.0 << 84.0;
        // 0.42 of 90 is 37.8, so the floor of 40 takes over.
        QTest::newRow("90: the lower bound") << 90.0 << 40.0;
        QTest::newRow("1000: inside the upper bound") << 1000.0 << 420.0;
        // 0.42 of 60 is 25.2; the floor holds even where it takes two thirds of the width.
        QTest::newRow("60: narrower than the shape, still 40") << 60.0 << 40.0;
    }
    void folderTabEnd()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, tabEnd);
        QCOMPARE(FolderFrontClipper::tabEnd(width), tabEnd);
    }

    void folderOutline()
    {
        const QPainterPath p = FolderFrontClipper::getClip(QSizeF(400, 103));
        const QString all = points(p);
        // The tab's top edge ends at 168, the step at (186, 10); the body's top edge runs to 384.
        for (const QPointF pt : {QPointF(0, 16), QPointF(168, 0), QPointF(186, 10), QPointF(384, 10), QPointF(400, 26),
                                 QPointF(400, 87), QPointF(16, 103)})
            QVERIFY2(hasPoint(p, pt), qPrintable(QStringLiteral("(%1, %2) in %3").arg(pt.x()).arg(pt.y()).arg(all)));
        // The points alone would let a stray element pass; the exact bounds show that nothing
        // reaches outside the 400 by 103 size.
        QCOMPARE(p.boundingRect(), QRectF(0, 0, 400, 103));
        QVERIFY(p.contains(QPointF(100, 5)));   // under the tab
        QVERIFY(!p.contains(QPointF(300, 5)));  // above the body, right of the tab
        QVERIFY(p.contains(QPointF(300, 15)));
        QVERIFY(!FolderFrontClipper::shouldReclip(FolderFrontClipper()));
    }

    void bubbleShape()
    {
        const QSizeF size(300, 92);
        QCOMPARE(CreativeBubbleCardPainter::ringCentre(size), QPointF(195, 3));
        const QPainterPath trace = CreativeBubbleCardPainter::tracePath(size);
        // The trace starts 3.8 to the right of the ring's centre and at the same height: 195 + 3.8
        // = 198.8.
        QCOMPARE(QPointF(trace.elementAt(0)), QPointF(198.8, 3));
        QCOMPARE(trace.currentPosition(), QPointF(156, 87));
        const QPainterPath body = CreativeBubbleCardPainter::bodyPath(size);
        // The tip at 90 lies 10 below the body's bottom edge at 80, which makes the full height 90
        // - 5 = 85.
        QVERIFY2(hasPoint(body, QPointF(30, 90)), qPrintable(points(body)));  // the tail's tip
        // The body spans 16..292 across and 5..80 down; the tail hangs below it.
        QCOMPARE(body.boundingRect(), QRectF(16, 5, 276, 85));
    }

    void repaintOnlyOnChange()
    {
        QVERIFY(!FolderBorderPainter::shouldRepaint(Qt::red, 1, Qt::red, 1));
        QVERIFY(FolderBorderPainter::shouldRepaint(Qt::red, 1, Qt::blue, 1));
        QVERIFY(FolderBorderPainter::shouldRepaint(Qt::red, 1, Qt::red, 2));
        const QColor white(Qt::white), border(0xE2, 0xE8, 0xF0), accent(0x38, 0xBD, 0xF8);
        QVERIFY(!CreativeBubbleCardPainter::shouldRepaint(white, border, accent, white, border, accent));
        // Only the accent differs here, so it has to count by itself.
        QVERIFY(CreativeBubbleCardPainter::shouldRepaint(white, border, accent, white, border, QColor(0xFB, 0x71, 0x85)));

        FolderBorderPainter painter;
        QSignalSpy spy(&painter, &FolderBorderPainter::changed);
        painter.setColor(painter.color());
        // No signal is expected, so this also pins 1 as the stroke width a new painter starts
        // with.
        painter.setStrokeWidth(1);
        QCOMPARE(spy.count(), 0);
        painter.setColor(Qt::green);
        QCOMPARE(spy.count(), 1);
    }

    void paintsInsideTheShape()
    {
        // A bubble painted on a transparent image: the body's inside is filled white, the
        // corner outside the body stays clear.
        CreativeBubbleCardPainter bubble;
        bubble.setSize(QSizeF(300, 92));
        QImage image(300, 92, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; without the fill the alpha check at the corner
        // would mean nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bubble.paint(&painter);
        painter.end();
        // (150, 40) lies within the body's 16..292 by 5..80, while (2, 85) is both left of it and
        // below it.
        QCOMPARE(image.pixelColor(150, 40), QColor(Qt::white));
        QCOMPARE(image.pixelColor(2, 85).alpha(), 0);
    }
};

QUENMORA_GUI_TEST(TestReportPainters)

#include "tst_report_painters.moc"
