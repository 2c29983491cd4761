/*
 * Checks the rules behind the shell's sidebar, header, bottom bar and profile card by calling them
 * directly with literal values and comparing exact results. The tests share no state and may run
 * in any order: where an object or a file is needed, the test makes its own. The overlay test is
 * the one that waits on the event loop, because its subject changes state by timer. The picture
 * tests also need the application's assets linked in as resources, since they look them up under
 * the `:/qt/qml/Quenmora/` prefix.
 */
#include "TestMain.h"
#include "restaurant/views/shell/RestaurantShellModel.h"
#include "restaurant/utils/RestaurantLoadingOverlay.h"
#include "restaurant/views/shell/RestaurantHeaderRules.h"
#include "restaurant/views/shell/RestaurantShellRules.h"
#include "restaurant/widgets/StrokeIcon.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>

using Shell = RestaurantShellRules;
using Header = RestaurantHeaderRules;
using OptId = std::optional<int>;

// Qt Test runs each private slot as a test of its own, except those ending in _data. Such a slot
// fills a table for the slot of the same name, which then runs once for every row, so the column
// names and types here must match the QFETCH lines there.
class TestShellRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidebarEntries()
    {
        // The labels are compared as one list, so a missing, extra or reordered entry fails as
        // well as a renamed one. The order matters elsewhere too: the highlight test names entries
        // by their position in this list.
        QStringList labels;
        for (const auto &e : Shell::sidebarEntries()) {
            labels.append(e.label);
            QVERIFY(!StrokeIcon::elements(e.icon).isEmpty());
        }
        QCOMPARE(labels, QStringList({"Dashboard", "POS Terminal", "Live KOT", "Orders & Bills", "Tables & QR", "Menu Hub",
                                      "Reservations", "Staff & Roles", "Reports", "Settings", "Branch Management"}));
        // One number stands for each entry's target. An entry that opens a tab is stored as -tab -
        // 100, so tab 4 gives -104 and cannot be mistaken for sub-view 4; an entry with a negative
        // tab gives its sub-view id as it is.
        QList<int> subViews;
        for (const auto &e : Shell::sidebarEntries())
            subViews.append(e.tab < 0 ? e.subViewId : -e.tab - 100);
        // Tabs 0..3, then sub-views 5, 8, 10, 13, 23 (the sales report), tab 4, sub-view 31.
        QCOMPARE(subViews, QList<int>({-100, -101, -102, -103, 5, 8, 10, 13, 23, -104, 31}));
    }

    void highlight_data()
    {
        // The highlighted column is an index into the sidebar list, not a tab number: tabs 4 and 7
        // without a sub-view both light entry 9, Settings.
        QTest::addColumn<int>("tab");
        QTest::addColumn<OptId>("subView");
        QTest::addColumn<int>("highlighted");  // -1: none
        QTest::newRow("dashboard") << 0 << OptId() << 0;
        QTest::newRow("kitchen") << 2 << OptId() << 2;
        QTest::newRow("settings for tab 4") << 4 << OptId() << 9;
        QTest::newRow("settings for tab 7") << 7 << OptId() << 9;
        // An open sub-view outweighs the tab under it: tab 1 alone would point to POS Terminal,
        // yet sub-view 5 moves the highlight to entry 4, Tables & QR.
        QTest::newRow("pos with sub-view 5 highlights tables") << 1 << OptId(5) << 4;
        // The hub's figures are samples: no entry opens it.
        QTest::newRow("reports hub 17: none") << 4 << OptId(17) << -1;
        QTest::newRow("sales report") << 4 << OptId(23) << 8;
        // Sub-views 30 and 27 have no entry of their own in the sidebar; they light entry 8,
        // Reports, whose own target is sub-view 23.
        QTest::newRow("tax report") << 4 << OptId(30) << 8;
        QTest::newRow("expense report") << 4 << OptId(27) << 8;
        QTest::newRow("item categories 20: none") << 4 << OptId(20) << -1;
        QTest::newRow("customers: none") << 4 << OptId(12) << -1;
        QTest::newRow("branch management") << 4 << OptId(31) << 10;
        QTest::newRow("negative tab: none") << -1 << OptId() << -1;
    }
    void highlight()
    {
        QFETCH(int, tab);
        QFETCH(OptId, subView);
        QFETCH(int, highlighted);
        // Every entry is asked, not just the expected one, so a second highlighted entry fails the
        // row too. With -1 expected no index can match, and all entries must answer false.
        for (int i = 0; i < Shell::sidebarEntries().size(); ++i)
            QCOMPARE(Shell::isHighlighted(i, tab, subView), i == highlighted);
    }

    void currentBranch()
    {
        // Equal ids settle the matter even when the names differ.
        QVERIFY(Shell::isCurrentBranch(2, QStringLiteral("Andheri"), 2, QStringLiteral("Other")));
        // With different ids, equal names still count as the same branch, after outer spaces are
        // trimmed and case is ignored: "  Bandra West " matches "bandra west".
        QVERIFY(Shell::isCurrentBranch(3, QStringLiteral("  Bandra West "), 2, QStringLiteral("bandra west")));
        QVERIFY(!Shell::isCurrentBranch(3, QStringLiteral("Bandra"), 2, QStringLiteral("Andheri")));
        // Without a current id the name alone decides, under the same trimming and case rule.
        QVERIFY(Shell::isCurrentBranch(7, QStringLiteral("Andheri"), std::nullopt, QStringLiteral(" ANDHERI")));
        QVERIFY(!Shell::isCurrentBranch(2, QStringLiteral("Andheri"), std::nullopt, QStringLiteral("Bandra")));
    }

    void sidebarStartsCollapsedAndToggles()
    {
        // A new model starts collapsed. The width follows the flag: 76 when collapsed, 238 when
        // open, and a second toggle must lead back to 76 exactly.
        RestaurantShellModel c(nullptr);
        QVERIFY(c.isSidebarCollapsed());
        QCOMPARE(c.sidebarWidth(), 76);
        c.toggleSidebar();
        QCOMPARE(c.sidebarWidth(), 238);
        c.toggleSidebar();
        QCOMPARE(c.sidebarWidth(), 76);
    }

    void loadingOverlayEndsWithANotice()
    {
        RestaurantLoadingOverlay overlay(nullptr);
        overlay.show(QStringLiteral("Printing..."));
        QCOMPARE(overlay.state(), RestaurantLoadingOverlay::State::Loading);
        overlay.success(QStringLiteral("Printed"));
        QCOMPARE(overlay.state(), RestaurantLoadingOverlay::State::Success);
        QCOMPARE(overlay.message(), QStringLiteral("Printed"));
        // The success notice must go away by itself. The macro keeps the event loop running while
        // it polls, without which the overlay's timer could not fire.
        QTRY_COMPARE_WITH_TIMEOUT(overlay.state(), RestaurantLoadingOverlay::State::Hidden, 4000);
        // The error starts a notice that is due to end later, and show() follows at once. If the
        // old notice's timer were left to act, it would hide the mask of the new operation while
        // that is still running.
        overlay.error(QStringLiteral("Printer offline"));
        overlay.show();  // a new operation keeps its mask
        // The notice's time has passed: a precise timer started after it, due later than the
        // notice's could fire (5 % late at most), has fired; timers fire in the order they fall due.
        bool noticeTimePassed = false;
        // The margin is 5 % of the notice time plus 50 ms: a notice of 2000 ms would give 2150 ms.
        // The precise timer keeps this wait from ending early itself.
        QTimer::singleShot(RestaurantLoadingOverlay::noticeMs * 105 / 100 + 50, Qt::PreciseTimer,
                           [&] { noticeTimePassed = true; });
        QTRY_VERIFY_WITH_TIMEOUT(noticeTimePassed, 60000);
        // Checked only after the old notice's time is over; checked sooner, it would pass even if
        // the mask were about to vanish.
        QCOMPARE(overlay.state(), RestaurantLoadingOverlay::State::Loading);
    }

    void pictureAddress_data()
    {
        // Paths are trimmed first, then fall into three cases: a full https address is kept, a
        // path under assets/ becomes a qrc address, and other relative paths are joined to the
        // server's origin with exactly one slash between.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString("  ") << QString();
        QTest::newRow("https unchanged") << QString(" https://cdn.test/a.png ") << QString("https://cdn.test/a.png");
        QTest::newRow("no slash") << QString("storage/logo.png") << QString("http://o.test/storage/logo.png");
        QTest::newRow("leading slash") << QString("/storage/logo.png") << QString("http://o.test/storage/logo.png");
        QTest::newRow("own asset") << QString("assets/app_icons_logo/App_Logo.png")
                                   << QString("qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png");
        // An assets/ path is answered only when it names a shipped resource. One that climbs out
        // with "..", names no resource or holds a colon gives an empty address, and is not sent to
        // the server's origin instead.
        QTest::newRow("asset climbing out") << QString("assets/../../etc/passwd") << QString();
        QTest::newRow("asset not shipped") << QString("assets/none/missing.png") << QString();
        QTest::newRow("asset with a scheme trick") << QString("assets/x:y.png") << QString();
    }
    void pictureAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Header::pictureAddress(path, QStringLiteral("http://o.test")), expected);
    }

    void logoPrefersTheRestaurantAvatarTheUser()
    {
        // The two rules take the same pair of pictures in opposite order of preference: the header
        // puts the restaurant's logo first, the avatar the user's photo. A blank first choice,
        // even a single space, counts as absent and lets the second one through.
        QCOMPARE(Header::headerLogoAddress(QStringLiteral("https://r/logo"), QStringLiteral("https://u/photo")),
                 QStringLiteral("https://r/logo"));
        QCOMPARE(Header::headerLogoAddress(QStringLiteral(" "), QStringLiteral("https://u/photo")),
                 QStringLiteral("https://u/photo"));
        QCOMPARE(Header::avatarAddress(QStringLiteral("https://u/photo"), QStringLiteral("https://r/logo")),
                 QStringLiteral("https://u/photo"));
        QCOMPARE(Header::avatarAddress(QString(), QStringLiteral("https://r/logo")), QStringLiteral("https://r/logo"));
        QCOMPARE(Header::avatarAddress(QString(), QString()), QString());
    }

    void localPicture()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("me.png"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte that is no picture is enough: the rule accepts an existing file without
        // decoding it. The file is closed before the check so that it is complete on disk.
        f.write("x");
        f.close();
        QVERIFY(Header::localPictureUsable(file));
        QVERIFY(!Header::localPictureUsable(dir.filePath(QStringLiteral("gone.png"))));
        QVERIFY(!Header::localPictureUsable(QStringLiteral("https://x/y.png")));
        QVERIFY(!Header::localPictureUsable(QString()));
        // The folder exists, so this shows that existence alone is not enough: the path must name
        // a file.
        QVERIFY(!Header::localPictureUsable(dir.path()));
    }

    void letters()
    {
        QCOMPARE(Header::headerLetter(QStringLiteral("spice hub"), QStringLiteral("X"), QStringLiteral("Y")), QStringLiteral("S"));
        QCOMPARE(Header::headerLetter(QString(), QStringLiteral(" x"), QStringLiteral("Y")), QStringLiteral("X"));
        QCOMPARE(Header::headerLetter(QString(), QString(), QString()), QStringLiteral("R"));
        // A first name of spaces only is not treated like an empty one: it stops the search, so
        // "X" is not used and the fixed letter R comes out. The avatar rule differs, as it passes
        // over a blank name and takes the S of "spice".
        QCOMPARE(Header::headerLetter(QStringLiteral("   "), QStringLiteral("X"), QString()), QStringLiteral("R"));
        QCOMPARE(Header::avatarLetter(QStringLiteral(" asha"), QStringLiteral("R")), QStringLiteral("A"));
        QCOMPARE(Header::avatarLetter(QStringLiteral("  "), QStringLiteral("spice")), QStringLiteral("S"));
        QCOMPARE(Header::avatarLetter(QString(), QString()), QStringLiteral("U"));
        QCOMPARE(Header::restaurantNameLine(QString()), QStringLiteral("Restaurant"));
        QCOMPARE(Header::restaurantNameLine(QStringLiteral("Spice Hub")), QStringLiteral("Spice Hub"));
    }

    void counters_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << QString("1");
        QTest::newRow("99") << 99 << QString("99");
        // The badge is capped to stay short: 99 is the last count written out, and from 100 on it
        // reads "99+". Zero and negative counts give no badge text.
        QTest::newRow("100") << 100 << QString("99+");
        QTest::newRow("negative") << -3 << QString();
    }
    void counters()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QCOMPARE(Header::counterBadge(count), badge);
    }

    void counterButtons()
    {
        Header h;
        // The position in the result is fixed: orders, reservations, waiter requests, the same
        // order as the three counts passed in.
        const QVariantList c = h.counters({});  // no dashboard: every count 0
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[0].toMap().value("tooltip").toString(), QStringLiteral("Today's Orders (0)"));
        QCOMPARE(c[1].toMap().value("tooltip").toString(), QStringLiteral("New Reservations (0)"));
        QCOMPARE(c[2].toMap().value("tooltip").toString(), QStringLiteral("Waiter Requests (0)"));
        QCOMPARE(c[0].toMap().value("badge").toString(), QString());
        QCOMPARE(c[0].toMap().value("subViewId").toInt(), 3);
        QCOMPARE(c[1].toMap().value("subViewId").toInt(), 10);
        QCOMPARE(c[2].toMap().value("subViewId").toInt(), 11);
        const QVariantList d = h.counters({7, 150, 99});
        // The cap applies to the badge only. For 150 reservations the badge says "99+" while the
        // tooltip still gives the full number.
        QCOMPARE(d[1].toMap().value("badge").toString(), QStringLiteral("99+"));
        QCOMPARE(d[1].toMap().value("tooltip").toString(), QStringLiteral("New Reservations (150)"));
        for (const auto &b : Header::counterButtons())
            QVERIFY2(QFile::exists(QStringLiteral(":/qt/qml/Quenmora/") + b.asset), qPrintable(b.asset));
    }

    // The header reads its counter pictures at the size it draws them (22 px): read so, each looks
    // like the whole picture scaled down smoothly (a picture with a colour table came out speckled).
    void counterPicturesReadSmallLookScaledDown()
    {
        const QSize drawn(22, 22);
        for (const auto &b : Header::counterButtons()) {
            const QString file = QStringLiteral(":/qt/qml/Quenmora/") + b.asset;
            QImageReader reader(file);
            // The size has to be set before read(), so that the reader itself does the scaling;
            // this is the path under test.
            reader.setScaledSize(drawn);
            // Both pictures are compared in premultiplied form, where a fully transparent pixel is
            // all zeros, so colours hidden under transparency do not add to the difference.
            const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage scaled = QImage(file)
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                      .scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A picture that could not be read has an empty size and stops here, before the loop
            // asks for its pixels.
            QCOMPARE(read.size(), drawn);
            qint64 apart = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb p = read.pixel(x, y), q = scaled.pixel(x, y);
                    // A pixel counts by its worst channel: differences of 3, 10, 0 and 1 add 10.
                    apart += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                }
            }
            // The mean is taken over 22 x 22 = 484 pixels, so the limit of 5 allows a sum just
            // under 2420. Small rounding differences between the two scalers pass, while
            // widespread speckles do not.
            const double mean = double(apart) / (drawn.width() * drawn.height());
            QVERIFY2(mean < 5, qPrintable(QStringLiteral("%1: %2 levels apart on average").arg(b.asset).arg(mean)));
        }
    }

    void bottomBar()
    {
        QStringList labels, permissions;
        for (const auto &e : Header::bottomEntries()) {
            labels.append(e.label);
            permissions.append(e.permission);
        }
        QCOMPARE(labels, QStringList({"Dashboard", "POS", "Kitchen", "Orders", "Settings"}));
        // Kitchen and Orders share one permission, and Settings has an empty one.
        QCOMPARE(permissions, QStringList({"Show Table", "Show POS", "Show Order", "Show Order", ""}));
        QCOMPARE(Header::bottomHighlight(0), 0);
        QCOMPARE(Header::bottomHighlight(4), 4);
        // Tab 7 lights the last button, as tab 4 does; this bar has five buttons, so the result
        // must stay within 0 to 4, or be -1 for none.
        QCOMPARE(Header::bottomHighlight(7), 4);
        QCOMPARE(Header::bottomHighlight(-1), -1);
    }

    void profileCardTexts()
    {
        // With no roles the badge falls back to Admin, with several the first is shown, and the
        // flag in the first argument overrides them all.
        QCOMPARE(Header::roleBadge(false, {}), QStringLiteral("Admin"));
        QCOMPARE(Header::roleBadge(false, {QStringLiteral("Waiter"), QStringLiteral("Chef")}), QStringLiteral("Waiter"));
        QCOMPARE(Header::roleBadge(true, {QStringLiteral("Waiter")}), QStringLiteral("Super Admin"));
        // An empty number still leaves the country code and its trailing space.
        QCOMPARE(Header::phoneLine(QStringLiteral("91"), QString()), QStringLiteral("+91 "));
        QCOMPARE(Header::phoneLine(QStringLiteral("91"), QStringLiteral("9876543210")), QStringLiteral("+91 9876543210"));
        QCOMPARE(Header::emptyBranchLine(QString()), QStringLiteral("Loading branches..."));
        QCOMPARE(Header::emptyBranchLine(QStringLiteral("Andheri")), QStringLiteral("Andheri"));
    }
};

QUENMORA_GUI_TEST(TestShellRules)

#include "tst_shell_rules.moc"
