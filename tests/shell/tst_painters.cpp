#include "TestMain.h"
#include "restaurant/utils/AuthBgPainter.h"
#include "restaurant/widgets/FolderTabPainter.h"
#include "restaurant/widgets/StrokeIcon.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtQuick/QQuickWindow>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Holds the worker thread until opened, or until the test ends (a failed check included).
class WorkerGate {
public:
    ~WorkerGate()
    {
        open();
        QTest::qWaitFor([] { return !quenmora::work::busy(); });
    }
    // Waits, without taking any event, until the worker has run what was handed over before.
    static void workerReached()
    {
        QSemaphore reached;
        quenmora::work::post([&reached] { reached.release(); });
        reached.acquire();
    }
    void hold()
    {
        m_held = true;
        quenmora::work::post([this] { m_gate.acquire(); });
    }
    void open()
    {
        if (std::exchange(m_held, false))
            m_gate.release();
    }

private:
    QSemaphore m_gate;
    bool m_held = false;
};

class TestPainters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabEnd_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("400 wide: 65 %") << 400.0 << 260.0;
        QTest::newRow("600 wide: the tab width") << 600.0 << 280.0;
        QTest::newRow("250 wide: the lower bound") << 250.0 << 162.5;
        QTest::newRow("246.2 wide: 160") << 246.16 << 160.0;
        QTest::newRow("narrower than the range: inside the card") << 200.0 << 130.0;
        QTest::newRow("wide") << 1400.0 << 280.0;
    }
    void tabEnd()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, expected);
        QVERIFY2(qAbs(FolderTabPainter::tabEnd(width, 280) - expected) < 0.01,
                 qPrintable(QString::number(FolderTabPainter::tabEnd(width, 280))));
    }

    void outlineFollowsTheFolderShape()
    {
        const QPainterPath p = FolderTabPainter::outline(QSizeF(600, 400), 26, 36, 280);
        QCOMPARE(p.boundingRect(), QRectF(0, 0, 600, 400));
        // Tab top from (26, 0) to the tab end (280, 0); body top edge from e + 28 at y = 36.
        QVERIFY(p.contains(QPointF(150, 5)));
        QVERIFY(!p.contains(QPointF(400, 20)));   // right of the tab, above the body
        QVERIFY(p.contains(QPointF(400, 50)));
        QVERIFY(!p.contains(QPointF(2, 2)));     // outside the rounded top-left corner
        QVERIFY(p.contains(QPointF(300, 390)));
        // Points of the outline: start, the slanted edge's ends, the body's top-right corner.
        const QList<QPointF> expected = {QPointF(0, 374), QPointF(308, 36), QPointF(280, 0), QPointF(600, 62)};
        for (const QPointF &pt : expected) {
            bool found = false;
            for (int i = 0; i < p.elementCount(); ++i)
                found = found || QPointF(p.elementAt(i)) == pt;
            QVERIFY2(found, qPrintable(QStringLiteral("(%1, %2)").arg(pt.x()).arg(pt.y())));
        }
    }

    void sameFillColoursDoNotRepaint()
    {
        FolderTabPainter painter;
        QSignalSpy spy(&painter, &FolderTabPainter::fillColorsChanged);
        painter.setFillColors(FolderTabPainter::defaultFillColors());
        QCOMPARE(spy.count(), 0);
        painter.setFillColors({Qt::white, Qt::gray});
        QCOMPARE(spy.count(), 1);
        QVERIFY(FolderTabPainter::shouldRepaint({Qt::white}, {Qt::gray}));
        QVERIFY(!FolderTabPainter::shouldRepaint({Qt::white}, {Qt::white}));
    }

    void resizeRecomputesTheTabEnd()
    {
        FolderTabPainter painter;
        painter.setSize(QSizeF(400, 300));
        QCOMPARE(painter.currentTabEnd(), 260.0);
        painter.setSize(QSizeF(900, 300));
        QCOMPARE(painter.currentTabEnd(), 280.0);
        painter.setShadowMargin(50);  // the folder is drawn inside the margin: 800 wide
        QCOMPARE(painter.currentTabEnd(), 280.0);
    }

    // A folder built hidden (a page made ahead) is drawn on the worker and painted from that
    // picture, whether the picture is drawn before a frame or after it: no frame
    // draws it, not after the picture was painted nor when it is shown, and shown it looks as
    // one drawn in the frame that shows it.
    void aHiddenFolderIsDrawnAheadAndLooksTheSame_data()
    {
        QTest::addColumn<bool>("pictureFirst");
        QTest::newRow("the picture drawn before a frame") << true;
        QTest::newRow("the first frame while the picture is drawn") << false;
    }
    void aHiddenFolderIsDrawnAheadAndLooksTheSame()
    {
        QFETCH(bool, pictureFirst);
        QQuickWindow ahead, direct;
        QQuickItem hidden(ahead.contentItem());
        hidden.setVisible(false);
        // The worker is held until the hidden folder's first frame has gone by.
        WorkerGate gate;
        if (!pictureFirst)
            gate.hold();
        FolderTabPainter early(&hidden);
        FolderTabPainter late(direct.contentItem());
        for (FolderTabPainter *folder : {&early, &late}) {
            folder->setShadowMargin(24);
            folder->setSize(QSizeF(420, 300));
        }
        // The picture is drawn (the worker has run the job), and a frame comes before its
        // hand-back is taken.
        if (pictureFirst) {
            WorkerGate::workerReached();
            ahead.grabWindow();
        }
        for (QQuickWindow *window : {&ahead, &direct}) {
            window->setColor(Qt::white);
            window->resize(420, 300);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        if (!pictureFirst) {
            QTRY_VERIFY(early.paintCounts().waitedForPicture > 0);
            gate.open();
        }
        QTRY_COMPARE(early.paintCounts().fromPicture, 1);
        // Whatever the worker handed back has been taken, and a frame drew what that asked for.
        QTRY_VERIFY(!quenmora::work::busy());
        ahead.grabWindow();
        QCOMPARE(early.paintCounts().drawn, 0);
        // Shown: drawn when painted, never ahead.
        QCOMPARE(late.paintCounts().fromPicture, 0);
        QVERIFY(late.paintCounts().drawn > 0);

        hidden.setVisible(true);
        const QImage shown = ahead.grabWindow();
        const QImage drawn = direct.grabWindow();
        QCOMPARE(early.paintCounts().drawn, 0);
        QCOMPARE(early.paintCounts().fromPicture, 1);
        QCOMPARE(shown.size(), drawn.size());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
        // Not blank: the folder's body and its shadow below it.
        QVERIFY(shown.pixelColor(210, 150) != shown.pixelColor(2, 2));
        QVERIFY(shown.pixelColor(210, 285) != Qt::white);
    }

    // Shown before its picture came: the frame that shows it draws it, and the picture that comes
    // later is not painted over it.
    void aFolderShownBeforeItsPictureIsDrawnWhenShown()
    {
        QQuickWindow window;
        QQuickItem hidden(window.contentItem());
        hidden.setVisible(false);
        WorkerGate gate;
        gate.hold();
        FolderTabPainter folder(&hidden);
        folder.setSize(QSizeF(420, 300));
        window.resize(420, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(folder.paintCounts().waitedForPicture > 0);
        hidden.setVisible(true);
        window.grabWindow();
        QCOMPARE(folder.paintCounts().drawn, 1);
        gate.open();
        QTRY_VERIFY(!quenmora::work::busy());
        window.grabWindow();
        QCOMPARE(folder.paintCounts().drawn, 1);
        QCOMPARE(folder.paintCounts().fromPicture, 0);
    }

    void honeycombRowsAndColumns()
    {
        const QList<QPointF> c = AuthBgPainter::hexCentres(QSizeF(138.56, 120));
        // Rows -1..2 (r < 3), columns -1..2 (c < 3): 4 × 4.
        QCOMPARE(c.size(), 16);
        QCOMPARE(c.first(), QPointF(-34.64, -60));  // row -1 counts as odd: shifted by half a width
        QCOMPARE(c.at(4), QPointF(-69.28, 0));
        QCOMPARE(c.at(9), QPointF(34.64, 60));
    }

    void hexagonIsPointyTop()
    {
        const QPolygonF h = AuthBgPainter::hexagon(QPointF(100, 100));
        QCOMPARE(h.size(), 6);
        // Radius 40: the corners at ±30° lie 40 × cos 30° = 34.641016 to the right.
        QVERIFY(qAbs(h.at(0).x() - 134.64101615137756) < 1e-9);
        QVERIFY(qAbs(h.at(0).y() - 80) < 1e-9);   // first corner at -30°
        QVERIFY(qAbs(h.at(1).x() - 134.64101615137756) < 1e-9);
        QVERIFY(qAbs(h.at(1).y() - 120) < 1e-9);
        QVERIFY(qAbs(h.at(2).x() - 100) < 1e-9);  // 90°: the bottom point
        QVERIFY(qAbs(h.at(2).y() - 140) < 1e-9);
    }

    void waveBandRunsAlongItsBaseline()
    {
        const QSizeF size(200, 100);
        const QPainterPath p = AuthBgPainter::wavePath(size, AuthBgPainter::firstWave);
        QCOMPARE(QPointF(p.elementAt(0)), QPointF(0, 75));
        // The start, x = 1..200 (x = 0 is the start itself), the two bottom corners, the close.
        QCOMPARE(p.elementCount(), 1 + 200 + 2 + 1);
        const QPointF mid = p.elementAt(50);  // x = 50
        // 1.5 waves over the width: x = 50 is 3/8 of a wave, 75 + 20 × sin(135°).
        QVERIFY(qAbs(mid.y() - 89.14213562373095) < 1e-9);
        const QPainterPath second = AuthBgPainter::wavePath(size, AuthBgPainter::secondWave);
        QVERIFY(qAbs(QPointF(second.elementAt(0)).y() - 82) < 1e-9);
        // x = 0 lies off the start here (phase 1), so it is kept.
        // 82 + 15 × sin(1 rad).
        QVERIFY(qAbs(QPointF(second.elementAt(1)).y() - 94.62206477211845) < 1e-9);
    }

    void everyIconIsAValidDrawing()
    {
        QVERIFY(StrokeIcon::names().size() > 40);
        for (const QString &name : StrokeIcon::names()) {
            QSvgRenderer r(StrokeIcon::document(name, Qt::red));
            QVERIFY2(r.isValid(), qPrintable(name));
        }
        QVERIFY(StrokeIcon::document(QStringLiteral("no such icon"), Qt::red).isEmpty());
    }
};

QUENMORA_GUI_TEST(TestPainters)

#include "tst_painters.moc"
