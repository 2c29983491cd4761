/*
 * Drives the application's one snackbar queue through its phases and checks colours, order,
 * display times and early closing. Requests enter through the RestaurantSnackbar helpers or
 * straight through enqueue(), and the tests follow them by the phaseChanged signal or by polling
 * phase(). The queue is a singleton shared by the tests, so init() has to reset it and its
 * durations before each one. Phases move on timers, so the checks wait in the event loop and set
 * lower limits on times.
 */
#include "TestMain.h"
#include "SnackbarRecorder.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Phase = RestaurantSnackbarQueue::Phase;

class TestSnackbar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        RestaurantSnackbarQueue::instance()->reset();
        // The second number is the usual display time in milliseconds; the expected times below
        // are worked out from this 200.
        RestaurantSnackbarQueue::instance()->setDurations(20, 200);
    }

    void stylesCarryTheirColours()
    {
        quenmora::test::SnackbarRecorder rec;
        RestaurantSnackbar::success(QStringLiteral("Saved"));
        RestaurantSnackbar::error(QStringLiteral("Failed"));
        RestaurantSnackbar::info(QStringLiteral("Logged out successfully."));
        // Called without a text, the warning supplies its own, which the list below expects.
        RestaurantSnackbar::warning();
        QCOMPARE(rec.lines(), (QStringList{QStringLiteral("success: Saved"), QStringLiteral("error: Failed"),
                                           QStringLiteral("info: Logged out successfully."),
                                           QStringLiteral("warning: Cannot decrease below originally ordered quantity")}));
        // These four fills are the values the theme colour test lists for emerald800, red800,
        // surfaceDark and orange800.
        QCOMPARE(rec.requests[0].fill, QColor(QStringLiteral("#065F46")));
        QCOMPARE(rec.requests[1].fill, QColor(QStringLiteral("#991B1B")));
        QCOMPARE(rec.requests[2].fill, QColor(QStringLiteral("#1E293B")));
        QCOMPARE(rec.requests[3].fill, QColor(QStringLiteral("#9A3412")));
    }

    void newRequestClosesTheShownBannerAndWaitingOnesKeepTheirTurn()
    {
        auto *q = RestaurantSnackbarQueue::instance();
        QStringList shown;
        QList<qint64> shownAt;
        QElapsedTimer clock;
        clock.start();
        // The connection ends with this scope, also when a check below returns early.
        QObject scope;
        connect(q, &RestaurantSnackbarQueue::phaseChanged, &scope, [&] {
            if (q->phase() == Phase::Shown) {
                shown.append(q->message());
                shownAt.append(clock.elapsed());
            }
        });
        q->enqueue(QStringLiteral("A"), Qt::black);
        QTRY_COMPARE(q->phase(), Phase::Shown);
        q->enqueue(QStringLiteral("B"), Qt::black);
        q->enqueue(QStringLiteral("C"), Qt::black);
        // No event loop runs between the calls and this check, so enqueue() itself must have
        // started A's closing.
        QCOMPARE(q->phase(), Phase::Leaving);
        QCOMPARE(q->waiting(), 2);
        // B shows, stays its full time although C waits, then C. The times are taken when each
        // banner shows, so a slow machine can only make the gap longer.
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 3, 5000);
        QCOMPARE(shown, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // 180 is the 200 ms display time less a tenth, for timers that fire early.
        QVERIFY2(shownAt[2] - shownAt[1] >= 180, qPrintable(QString::number(shownAt[2] - shownAt[1])));
        QTRY_COMPARE_WITH_TIMEOUT(q->phase(), Phase::Hidden, 5000);
        QCOMPARE(shown.size(), 3);
    }

    // An error stays long enough to be read, longer for a longer text; other banners keep the
    // usual time. Times are measured from Shown to Leaving, which a slow machine only lengthens.
    void errorsStayLongEnoughToRead_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("atLeastMs");
        QTest::newRow("success") << false << 40 << 200;
        // Twice 200 ms is 400. The limit checked in the test is eight times, 1600 ms.
        QTest::newRow("short error: twice the usual time") << true << 10 << 400;
        QTest::newRow("long error: by its length") << true << 180 << 1200;
    }
    void errorsStayLongEnoughToRead()
    {
        QFETCH(bool, error);
        QFETCH(int, length);
        QFETCH(int, atLeastMs);
        auto *q = RestaurantSnackbarQueue::instance();
        const QString text(length, QLatin1Char('x'));
        QCOMPARE(q->shownMsFor(error ? RestaurantSnackbar::Style::error : RestaurantSnackbar::Style::success, text),
                 atLeastMs);
        QCOMPARE(q->shownMsFor(RestaurantSnackbar::Style::error, QString(5000, QLatin1Char('x'))), 1600);  // at most 8×

        QElapsedTimer clock;
        // -1 means the phase was not seen.
        qint64 shownAt = -1;
        qint64 leftAt = -1;
        QObject scope;
        connect(q, &RestaurantSnackbarQueue::phaseChanged, &scope, [&] {
            if (q->phase() == Phase::Shown)
                shownAt = clock.elapsed();
            else if (q->phase() == Phase::Leaving && leftAt < 0)
                leftAt = clock.elapsed();
        });
        clock.start();
        if (error)
            RestaurantSnackbar::error(text);
        else
            RestaurantSnackbar::success(text);
        QTRY_COMPARE_WITH_TIMEOUT(q->phase(), Phase::Hidden, 20000);
        // If the queue were still Hidden when the wait began, the wait would end at once; the -1
        // values make that fail here.
        QVERIFY(shownAt >= 0 && leftAt >= 0);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(leftAt - shownAt >= atLeastMs * 9 / 10, qPrintable(QString::number(leftAt - shownAt)));
    }

    void dismissClosesEarly()
    {
        auto *q = RestaurantSnackbarQueue::instance();
        // 100 seconds is far beyond the 5 seconds QTRY_COMPARE waits, so only dismiss() can bring
        // the banner to Hidden in time.
        q->setDurations(20, 100000);
        q->enqueue(QStringLiteral("A"), Qt::black);
        QTRY_COMPARE(q->phase(), Phase::Shown);
        q->dismiss();
        QTRY_COMPARE(q->phase(), Phase::Hidden);
    }
};

QUENMORA_TEST(TestSnackbar)
#include "tst_snackbar.moc"
