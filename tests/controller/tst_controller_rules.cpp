// The rules the controller keeps in one place each: the success test of an answer, stale
// answers, freeing a table, the identity of closed orders, the kitchen's stages and board, and
// joining ticket lines.
#include "TestMain.h"
#include "JsonText.h"

#include "restaurant/controllers/common/AnswerGuard.h"
#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/kitchen/TicketLines.h"
#include "restaurant/controllers/floor/TableRelease.h"
#include "restaurant/controllers/kitchen/KitchenStages.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtTest/QTest>

using namespace quenmora::controller;
using quenmora::test::j;

namespace {

// "name|portion|quantity|cooked|note", the portion and the note empty for none.
RestaurantKOTItem lineOf(const QString &text)
{
    // QString::split keeps empty parts by default, so "Dal||1|raw|" still gives five parts. The
    // four bars have to be there even for empty fields, since p.at(4) is read without a length
    // check.
    const QStringList p = text.split(QLatin1Char('|'));
    RestaurantKOTItem line;
    line.name = p.at(0);
    // No portion leaves the optional unset instead of storing an empty text, so a row such as
    // "Naan||1|raw|" stands for a line that has no portion at all.
    if (!p.at(1).isEmpty())
        line.variationName = p.at(1);
    // toInt gives 0 for text that is no number, so a mistyped quantity in a row shows up later as
    // a wrong sum, not as an error here.
    line.quantity = p.at(2).toInt();
    line.isCooked = p.at(3) == QLatin1String("cooked");
    if (!p.at(4).isEmpty())
        line.note = p.at(4);
    return line;
}

// The way back from lineOf, so that joined lines are compared as texts and a failure is readable.
// An unset portion or note and an empty one print alike, so the comparison can't tell them apart.
QString textOf(const RestaurantKOTItem &line)
{
    return QStringList{line.name, line.variationName.value_or(QString()), QString::number(line.quantity),
                       line.isCooked ? QStringLiteral("cooked") : QStringLiteral("raw"), line.note.value_or(QString())}
        .join(QLatin1Char('|'));
}

// "ticket id:order id:order number:ticket number", the order id empty for none.
RestaurantKOT ticketOf(const QString &text)
{
    // The colon is the separator, so the blank and the hash in "KOT #12" stay inside the fourth
    // part. All four parts are read without a length check.
    const QStringList p = text.split(QLatin1Char(':'));
    RestaurantKOT t;
    t.id = p.at(0);
    // "103::ORD-57:KOT #14" leaves orderId unset rather than 0. The closed-order rows need that
    // difference: such a ticket can be reached by its number, but not by an id.
    if (!p.at(1).isEmpty())
        t.orderId = p.at(1).toLongLong();
    t.orderNumber = p.at(2);
    t.kotNumber = p.at(3);
    return t;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a twin named "..._data" once for every
// row of that twin. The class has no fields: each test builds its own guard, table or tickets, so
// none depends on another having run. A QFETCH has to repeat a column's name and type exactly, or
// the test aborts.
class TestControllerRules : public QObject {
    Q_OBJECT

private slots:
    // Only a boolean true passes; where the HTTP status is known, an error answer never passes.
    void successTest_data()
    {
        // The columns come before the rows, and each row streams its values in this order and with
        // these types. The enum travels as int and is cast back in successTest().
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("test");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("passes");
        const int status = int(SuccessTest::status);
        const int either = int(SuccessTest::statusOrSuccess);
        const int success = int(SuccessTest::success);
        const int notFalse = int(SuccessTest::statusNotFalse);
        QTest::newRow("status true") << QStringLiteral("{'status': true}") << status << 200 << true;
        QTest::newRow("status 1 is no boolean") << QStringLiteral("{'status': 1}") << status << 200 << false;
        QTest::newRow("status 'true' is no boolean") << QStringLiteral("{'status': 'true'}") << status << 200 << false;
        QTest::newRow("success alone fails the status test") << QStringLiteral("{'success': true}") << status << 200 << false;
        // Under statusOrSuccess a false status is no veto: the true success key is enough.
        QTest::newRow("either key") << QStringLiteral("{'status': false, 'success': true}") << either << 200 << true;
        QTest::newRow("success key") << QStringLiteral("{'success': true}") << success << 200 << true;
        // The reply has no status key and passes, so statusNotFalse asks for the absence of a
        // false, not for a true.
        QTest::newRow("no status, 2xx") << QStringLiteral("{'id': 5}") << notFalse << 201 << true;
        // -1 stands for an HTTP status that is not known; the body then decides alone.
        QTest::newRow("no status, not known") << QStringLiteral("{'id': 5}") << notFalse << -1 << true;
        QTest::newRow("status false, 2xx") << QStringLiteral("{'status': false}") << notFalse << 200 << false;
        // This body has no status key either, as in the 201 row above, so it is the 500 that makes
        // it fail.
        QTest::newRow("500 without status") << QStringLiteral("{'message': 'Server Error'}") << notFalse << 500 << false;
        QTest::newRow("422 with errors") << QStringLiteral("{'errors': {'name': ['Taken']}}") << notFalse << 422 << false;
        QTest::newRow("401") << QStringLiteral("{'message': 'Unauthenticated.'}") << notFalse << 401 << false;
        // 0 is not treated like -1: it counts as a known status outside 2xx, so the empty object
        // fails although it holds no false status.
        QTest::newRow("no answer") << QStringLiteral("{}") << notFalse << 0 << false;
    }
    void successTest()
    {
        QFETCH(QString, reply);
        QFETCH(int, test);
        QFETCH(int, httpStatus);
        QFETCH(bool, passes);
        // The function needs its full name here, because the local bool that QFETCH(bool, passes)
        // declares hides it.
        QCOMPARE(quenmora::controller::passes(j(reply), SuccessTest(test), httpStatus), passes);
    }

    // Steps: "issue <channel>" numbers a request (#1, #2, ... in the order of the steps),
    // "session" takes a ticket of the session rule alone, "signout" ends the session, and
    // "<check> #n" asks current, newest or take (takeInOrder) of the n-th ticket.
    void staleAnswers_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answers");  // one per check, in order
        // newest looks at what was issued, not at what was answered: #1 is refused as soon as #2
        // exists, even though no answer to #2 has arrived.
        QTest::newRow("the newest request of a channel")
            << QStringList{"issue report", "issue report", "newest #1", "newest #2"} << QStringList{"no", "yes"};
        QTest::newRow("channels are apart")
            << QStringList{"issue sales", "issue items", "newest #1", "newest #2"} << QStringList{"yes", "yes"};
        // The same two requests as in the first row, but asked by take: #1 passes although #2 is
        // already issued, because nothing newer has been taken yet.
        QTest::newRow("answers in order are all taken")
            << QStringList{"issue orders", "issue orders", "take #1", "take #2"} << QStringList{"yes", "yes"};
        // Taking #2 moves the channel's mark past #1, so the late #1 would overwrite newer data
        // and is refused.
        QTest::newRow("an older answer after a newer one is dropped")
            << QStringList{"issue orders", "issue orders", "take #2", "take #1"} << QStringList{"yes", "no"};
        // Taking does not use a ticket up. The rule refuses what is older than the last one taken,
        // and an equal one is not older.
        QTest::newRow("the same answer twice")
            << QStringList{"issue orders", "take #1", "take #1"} << QStringList{"yes", "yes"};
        // Session tickets count in the numbering too: #1 is the session ticket, #2 the orders
        // request and #3 the report request.
        QTest::newRow("sign-out drops every answer on its way")
            << QStringList{"session", "issue orders", "issue report", "signout", "current #1", "take #2", "newest #3"}
            << QStringList{"no", "no", "no"};
        // #2 is taken before the sign-out, yet #3, issued on the same channel afterwards, passes:
        // the old mark must not block the new session. #1 belongs to the ended session and stays
        // refused.
        QTest::newRow("the next user's first answers count")
            << QStringList{"issue orders", "issue orders", "take #2", "signout", "issue orders", "session", "take #3",
                           "current #4", "take #1"}
            << QStringList{"yes", "yes", "yes", "no"};
    }
    void staleAnswers()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, answers);
        // A new guard for each row, so that channels, marks and the session start afresh.
        AnswerGuard guard;
        QList<AnswerGuard::Ticket> tickets;
        QStringList got;
        for (const QString &step : steps) {
            // The first word is the step and the rest its argument: "newest #2" gives "newest" and
            // "#2". "signout" has no argument, which leaves arg empty and unread.
            const QString what = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (what == QLatin1String("issue")) {
                tickets.append(guard.issue(arg.toUtf8()));
            } else if (what == QLatin1String("session")) {
                tickets.append(guard.ticket());
            } else if (what == QLatin1String("signout")) {
                guard.endSession();
            } else {
                // "#2" loses its hash and becomes index 1. A check therefore has to stand after
                // the step that made its ticket, or at() runs out of range.
                const AnswerGuard::Ticket &t = tickets.at(arg.mid(1).toInt() - 1);
                bool yes = false;
                // The last branch takes every other word as "take", so a misspelt check in a row
                // would be asked as takeInOrder.
                if (what == QLatin1String("current"))
                    yes = guard.current(t);
                else if (what == QLatin1String("newest"))
                    yes = guard.newest(t);
                else
                    yes = guard.takeInOrder(t);
                // Steps that issue or sign out add nothing here, so the answers column has one
                // entry per check and not per step.
                got.append(yes ? QStringLiteral("yes") : QStringLiteral("no"));
            }
        }
        QCOMPARE(got, answers);
    }

    // An answer that arrives after its controller is gone asks a ticket whose guard no longer
    // exists: it is stale, whatever it was before.
    void ticketsOutliveTheirGuard()
    {
        // Declared outside the block, so that both tickets are still there once the guard is
        // destroyed at its closing brace.
        AnswerGuard::Ticket session;
        AnswerGuard::Ticket list;
        {
            AnswerGuard guard;
            session = guard.ticket();
            list = guard.issue("orders");
            QVERIFY(session.current());
            QVERIFY(list.newest());
            QVERIFY(list.takeInOrder());
            // Asked through the guard this time, after the ticket itself was asked: both ways lead
            // to the same rule, and the repeated take still passes.
            QVERIFY(guard.takeInOrder(list));
            guard.endSession();
            QVERIFY(!session.current());
            // Fresh tickets after the sign-out. With the old ones the checks below would fail
            // because of endSession() and would prove nothing about the guard's end.
            session = guard.ticket();
            list = guard.issue("orders");
            QVERIFY(session.current());
        }
        // The guard is gone here, so the tickets have to find that out by themselves, without
        // reaching into it.
        QVERIFY(!session.current());
        QVERIFY(!list.newest());
        QVERIFY(!list.takeInOrder());
    }

    // Whatever held the table, it is free afterwards; what the table is stays.
    void tableRelease_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("orderId");  // empty: none
        QTest::newRow("occupied with a running bill") << int(TableStatus::occupied) << 840.5 << QStringLiteral("57");
        QTest::newRow("billed") << int(TableStatus::billed) << 126.0 << QStringLiteral("140");
        QTest::newRow("reserved, no order") << int(TableStatus::reserved) << 0.0 << QString();
        // Freeing a table that is already free has to leave it free, so a repeated release changes
        // nothing.
        QTest::newRow("already free") << int(TableStatus::available) << 0.0 << QString();
    }
    void tableRelease()
    {
        QFETCH(int, status);
        QFETCH(double, total);
        QFETCH(QString, orderId);
        RestaurantTable held;
        held.id = QStringLiteral("7");
        held.tableCode = QStringLiteral("T-07");
        held.areaName = QStringLiteral("Terrace");
        held.seatingCapacity = 6;
        held.status = TableStatus(status);
        held.activeOrderTotal = total;
        // The three order fields are set together or not at all, so the reserved and the free row
        // start with no order.
        if (!orderId.isEmpty()) {
            held.activeOrderId = orderId;
            held.activeOrderNumber = 12;
            held.activeOrderStatus = QStringLiteral("in_kitchen");
        }
        const RestaurantTable freed = releasedTable(held);
        QCOMPARE(freed.status, TableStatus::available);
        // QCOMPARE compares doubles by relative difference, so against 0.0 a small leftover such
        // as 0.01 still fails.
        QCOMPARE(freed.activeOrderTotal, 0.0);
        // Compared with nullopt and not with an empty text: an order id that is set but empty
        // would fail.
        QCOMPARE(freed.activeOrderId, std::nullopt);
        QCOMPARE(freed.activeOrderNumber, std::nullopt);
        QCOMPARE(freed.activeOrderStatus, std::nullopt);
        // The fields that say what the table is have to come through unchanged; a release that
        // returned a new, default table would fail here.
        QCOMPARE(freed.id, QStringLiteral("7"));
        QCOMPARE(freed.tableCode, QStringLiteral("T-07"));
        QCOMPARE(freed.areaName, QStringLiteral("Terrace"));
        QCOMPARE(freed.seatingCapacity, 6);
    }

    // The stage button's steps, and none from the last two stages.
    void kitchenStageSteps()
    {
        using quenmora::kitchen::nextStage;
        using quenmora::kitchen::StageStep;
        // The whole step is compared, so a change in the stage or in one of the three texts fails.
        // Here the first two texts differ, "in_kitchen" and "preparing", while the later steps
        // repeat one word, so only this step would show them swapped.
        QCOMPARE(nextStage(KotStatus::newKot),
                 std::optional<StageStep>({KotStatus::preparing, "in_kitchen", "preparing", "Preparing"}));
        QCOMPARE(nextStage(KotStatus::preparing),
                 std::optional<StageStep>({KotStatus::ready, "food_ready", "food_ready", "Food is Ready"}));
        QCOMPARE(nextStage(KotStatus::ready), std::optional<StageStep>({KotStatus::served, "served", "served", "Order Served"}));
        // No step is an unset optional, not a step back to the same stage.
        QCOMPARE(nextStage(KotStatus::served), std::nullopt);
        QCOMPARE(nextStage(KotStatus::cancelled), std::nullopt);
    }

    // Which tickets the kitchen board shows, by the ticket's stage and its order's status as the
    // server lists it: a settled order's tickets leave once the kitchen is done with them.
    void kitchenBoardTickets_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("orderStatus");  // -1: the ticket does not say
        QTest::addColumn<bool>("shown");
        const int unknown = -1;
        // Paid means completed in these rows; OrderStatus::served is still unpaid, which the
        // "billed but not paid" row relies on.
        const int paid = int(OrderStatus::completed);
        QTest::newRow("new, order unknown") << int(KotStatus::newKot) << unknown << true;
        // Without an order status a finished ticket stays on the board: not knowing must not hide
        // it.
        QTest::newRow("served, order unknown") << int(KotStatus::served) << unknown << true;
        QTest::newRow("served, order billed but not paid") << int(KotStatus::served) << int(OrderStatus::served) << true;
        QTest::newRow("new, order paid: still to cook") << int(KotStatus::newKot) << paid << true;
        QTest::newRow("cooking, order paid") << int(KotStatus::preparing) << paid << true;
        QTest::newRow("ready, order paid") << int(KotStatus::ready) << paid << true;
        // Leaving the board takes both conditions. Served with an unpaid order stays, and so does
        // ready with a paid one.
        QTest::newRow("served, order paid") << int(KotStatus::served) << paid << false;
        QTest::newRow("cancelled, order paid") << int(KotStatus::cancelled) << paid << false;
        // A cancelled order does not count as settled: the same ticket stage as in the row above,
        // but the ticket stays.
        QTest::newRow("cancelled, order cancelled") << int(KotStatus::cancelled) << int(OrderStatus::cancelled) << true;
    }
    void kitchenBoardTickets()
    {
        QFETCH(int, stage);
        QFETCH(int, orderStatus);
        RestaurantKOT t = ticketOf(QStringLiteral("101:1042:ORD-12:KOT #12"));
        t.status = KotStatus(stage);
        // -1 leaves the order status unset, so the unknown rows test a missing value and not an
        // odd enum value.
        if (orderStatus >= 0)
            t.orderStatus = OrderStatus(orderStatus);
        // QTEST compares with the named column of the current row, which is why "shown" is not
        // fetched above.
        QTEST(quenmora::kitchen::onKitchenBoard(t), "shown");
        // The second ticket carries no order status and keeps its default stage. The list then has
        // two entries when t is shown and fewer when it is dropped.
        const RestaurantKOT other = ticketOf(QStringLiteral("102:1043:ORD-13:KOT #13"));
        QTEST(quenmora::kitchen::kitchenBoardTickets({t, other}).size() == 2, "shown");
    }

    // Tickets "ticket id:order id:order number:ticket number"; the ids of the tickets kept.
    void closedTickets_data()
    {
        QTest::addColumn<QStringList>("closed");
        QTest::addColumn<QStringList>("kept");
        const QStringList none;
        QTest::newRow("nothing closed") << none << QStringList{"101", "102", "103"};
        QTest::newRow("by the ticket's order id") << QStringList{"1042"} << QStringList{"102", "103"};
        QTest::newRow("by the order number") << QStringList{"ORD-57"} << QStringList{"101", "102"};
        // Keys are compared whole: "57" is neither ticket 103's number "ORD-57" nor the id of
        // another ticket, so nothing matches.
        QTest::newRow("an id is not another order's number") << QStringList{"57"} << QStringList{"101", "102", "103"};
        // One set holds ids and numbers side by side: "1043" takes out ticket 102 and "ORD-57"
        // ticket 103.
        QTest::newRow("id and number of two orders") << QStringList{"1043", "ORD-57"} << QStringList{"101"};
    }
    void closedTickets()
    {
        QFETCH(QStringList, closed);
        QFETCH(QStringList, kept);
        const QList<RestaurantKOT> tickets{ticketOf(QStringLiteral("101:1042:ORD-12:KOT #12")),
                                           ticketOf(QStringLiteral("102:1043:ORD-13:KOT #13")),
                                           ticketOf(QStringLiteral("103::ORD-57:KOT #14"))};
        QStringList ids;
        const OrderKeyIndex index(QSet<QString>(closed.begin(), closed.end()));
        for (const RestaurantKOT &t : tickets) {
            // The ids are gathered in the order of the tickets, so the kept column has to list
            // them in that order too.
            if (!index.matches(OrderKeys(t)))
                ids.append(t.id);
        }
        QCOMPARE(ids, kept);
    }

    // Closed orders "server id:display number" (either may be empty); the ids of the tickets kept.
    void closedOrderIdentities_data()
    {
        QTest::addColumn<QStringList>("closed");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("id and number of one order") << QStringList{"1042:ORD-12"} << QStringList{"102", "103"};
        // Both sides know a server id, 1099 against 1042, and the ids differ. That settles it,
        // although the number ORD-12 is the same.
        QTest::newRow("a ticket with another id is not that order by its number")
            << QStringList{"1099:ORD-12"} << QStringList{"101", "102", "103"};
        // Ticket 103 has no order id to contradict 1099, so the number decides.
        QTest::newRow("the number reaches a ticket without an id") << QStringList{"1099:ORD-57"} << QStringList{"101", "102"};
        // The other way round: here the closed order has no id, so ticket 102 is reached by its
        // number although it has an id of its own.
        QTest::newRow("a number alone reaches a ticket with an id") << QStringList{":ORD-13"} << QStringList{"101", "103"};
        // The number 1042 equals ticket 101's order id, but it was given as a number and must not
        // be matched as an id.
        QTest::newRow("a number made of digits is no id") << QStringList{"1099:1042"} << QStringList{"101", "102", "103"};
        // "ord_57" stands in the id's place but is no server id. It reaches ticket 103 as a
        // number, although "ORD-57" differs in case and separator.
        QTest::newRow("a local id counts as a number") << QStringList{"ord_57:"} << QStringList{"101", "102"};
        // The second order names ticket 103 by its ticket number "KOT #14", so that counts as a
        // number as well.
        QTest::newRow("two orders") << QStringList{"1043:ORD-13", ":KOT #14"} << QStringList{"101"};
        // Empty and blank parts must add no key; otherwise an empty key could match a ticket that
        // lacks an id.
        QTest::newRow("nothing named") << QStringList{":", " : "} << QStringList{"101", "102", "103"};
    }
    void closedOrderIdentities()
    {
        QFETCH(QStringList, closed);
        QFETCH(QStringList, kept);
        const QList<RestaurantKOT> tickets{ticketOf(QStringLiteral("101:1042:ORD-12:KOT #12")),
                                           ticketOf(QStringLiteral("102:1043:ORD-13:KOT #13")),
                                           ticketOf(QStringLiteral("103::ORD-57:KOT #14"))};
        ClosedOrders orders;
        for (const QString &order : closed) {
            // ":ORD-13" gives an empty id and "ORD-13". Both parts go to add() as they are, so
            // leaving out the empty ones is up to ClosedOrders.
            const QString id = order.section(QLatin1Char(':'), 0, 0);
            const QString number = order.section(QLatin1Char(':'), 1);
            orders.add(id, number);
        }
        QStringList ids;
        for (const RestaurantKOT &t : tickets) {
            if (!orders.index().matches(OrderKeys(t)))
                ids.append(t.id);
        }
        QCOMPARE(ids, kept);
    }

    // Lines "name|portion|quantity|cooked|note".
    void ticketLines_data()
    {
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QStringList>("later");
        QTest::addColumn<bool>("toCook");
        QTest::addColumn<QStringList>("joined");
        QTest::newRow("portions stay apart")
            << QStringList{"Dal|Half|2|raw|"} << QStringList{"Dal|Full|1|raw|"} << false
            << QStringList{"Dal|Half|2|raw|", "Dal|Full|1|raw|"};
        // 2 + 1 = 3 in one line, which keeps the earlier spelling "Dal" and "Half"; the later "
        // dal " and "HALF " serve for matching.
        QTest::newRow("the same portion in any case and blanks")
            << QStringList{"Dal|Half|2|raw|"} << QStringList{" dal |HALF |1|raw|"} << false
            << QStringList{"Dal|Half|3|raw|"};
        QTest::newRow("a plain line is not a portion")
            << QStringList{"Naan||1|raw|"} << QStringList{"Naan|Butter|1|raw|"} << false
            << QStringList{"Naan||1|raw|", "Naan|Butter|1|raw|"};
        // With toCook false the cooked mark of the earlier line survives: 1 cooked + 1 raw gives 2
        // cooked.
        QTest::newRow("two tickets keep the cooked mark")
            << QStringList{"Dal||1|cooked|"} << QStringList{"Dal||1|raw|"} << false << QStringList{"Dal||2|cooked|"};
        // The same lines with toCook true: the added unit is not cooked yet, so the whole joined
        // line goes back to raw, or the kitchen would miss it.
        QTest::newRow("a new batch is still to cook")
            << QStringList{"Dal||1|cooked|"} << QStringList{"Dal||1|raw|"} << true << QStringList{"Dal||2|raw|"};
        // Each line settles its own note: "no oil" replaces "less oil", while the Naan line's
        // empty later note leaves "crisp" in place.
        QTest::newRow("the later note wins, an empty one does not")
            << QStringList{"Dal||1|raw|less oil", "Naan||1|raw|crisp"} << QStringList{"Dal||1|raw|no oil", "Naan||1|raw|"}
            << false << QStringList{"Dal||2|raw|no oil", "Naan||2|raw|crisp"};
    }
    void ticketLines()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QStringList, later);
        QFETCH(bool, toCook);
        QFETCH(QStringList, joined);
        // The order of the two lists matters: a gives the spelling and the first places in the
        // result, b the added units and the winning notes.
        QList<RestaurantKOTItem> a, b;
        for (const QString &l : earlier)
            a.append(lineOf(l));
        for (const QString &l : later)
            b.append(lineOf(l));
        QStringList got;
        for (const RestaurantKOTItem &l : joinTicketLines(a, b, toCook ? AddedUnits::toCook : AddedUnits::asTheyAre))
            got.append(textOf(l));
        // Lists are compared in order, so a new line such as "Dal|Full|1|raw|" has to come after
        // the earlier ones.
        QCOMPARE(got, joined);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included below, after the
// class is complete.
QUENMORA_TEST(TestControllerRules)
#include "tst_controller_rules.moc"
