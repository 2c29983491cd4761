// The order-type chooser (steps, platform cards and what they write) and the table selection
// dialog (chips, pills, filters, card codes and badges, the assignment).
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosOrderTypeModel.h"
#include "restaurant/views/pos/PosTableDialogModel.h"
#include "RequestsEnded.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;

namespace {

// The description is an optional and stays unset when no text is given, so that a subtitle has to
// fall back to the fee or the general text.
PosDeliveryPlatform platform(qint64 id, const QString &name, double fee, const QString &description = QString())
{
    PosDeliveryPlatform p;
    p.id = id;
    p.name = name;
    p.deliveryFee = fee;
    if (!description.isEmpty())
        p.description = description;
    return p;
}

// Builds on the shared table() fixture and adds what the dialogs sort and label by. The bill is
// zero by default because a bill changes both the badge and whether a table can be merged.
RestaurantTable floorTable(const QString &id, const QString &code, const QString &area, TableStatus status, int seats = 4,
                           double bill = 0)
{
    RestaurantTable t = table(id, code, status);
    t.areaName = area;
    t.seatingCapacity = seats;
    t.activeOrderTotal = bill;
    return t;
}

// Puts labels and counts into one string in list order, so a single comparison checks the chips,
// their order and their numbers.
QString chipText(const QList<PosTableDialogModel::Chip> &chips)
{
    QStringList out;
    for (const auto &c : chips)
        out.append(c.label + QLatin1Char('=') + QString::number(c.count));
    return out.join(QLatin1Char(','));
}

// Reads through the model's own get(), so the result is the cards as shown after filtering, in
// their order.
QString codesOf(const RowPositionsModel *cards)
{
    QStringList out;
    for (int i = 0; i < cards->count(); ++i)
        out.append(cards->get(i).value("code").toString());
    return out.join(QLatin1Char(','));
}

}  // namespace

// The looks and subtitles are static functions of a platform. The choices are tested through the
// cart: the model is given no controller, it works on the one put into the DependencyContainer,
// and the tests read back what it wrote there.
class TestPosOrderType : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void platformLooks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("badge");
        QTest::newRow("zomato") << "Zomato" << QColor(0xE23744) << "LIVE AGGREGATOR";
        // The name is matched in any case and as a part of a longer one.
        QTest::newRow("swiggy") << "swiggy instamart" << QColor(0xFC8019) << "LIVE AGGREGATOR";
        QTest::newRow("uber") << "Uber Eats" << QColor(0x06C167) << "LIVE AGGREGATOR";
        QTest::newRow("direct") << "Direct Riders" << QColor(0x3A5463) << "DIRECT FLEET";
        // "Downtown" contains "own", which is enough to count as the restaurant's own fleet.
        QTest::newRow("own inside a word") << "Downtown Couriers" << QColor(0x3A5463) << "DIRECT FLEET";
        // A name that matches none of the known ones gets the default colour and is still treated
        // as an aggregator.
        QTest::newRow("other") << "Dunzo" << QColor(0x3B82F6) << "LIVE AGGREGATOR";
    }
    void platformLooks()
    {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(QString, badge);
        QCOMPARE(PosOrderTypeModel::colorForPlatform(name), color);
        QCOMPARE(PosOrderTypeModel::badgeForPlatform(name), badge);
    }

    void platformSubtitles()
    {
        QCOMPARE(PosOrderTypeModel::subtitleFor(platform(1, "A", 30, "Own riders")), QStringLiteral("Own riders"));
        // The server's description comes first; without one the fee is shown in whole rupees, so
        // 30.4 reads as ₹30.
        QCOMPARE(PosOrderTypeModel::subtitleFor(platform(1, "A", 30.4)), QStringLiteral("Delivery fee: ₹30 • Live tracking"));
        // Without a description and without a fee the general text is used, rather than a fee of
        // ₹0.
        QCOMPARE(PosOrderTypeModel::subtitleFor(platform(1, "A", 0)), QStringLiteral("Fleet integration • Live order dispatch"));
    }

    // Step 2 without the server's platforms, then with them; what each choice writes.
    void platformChoices()
    {
        ScriptedBackend server;
        // The controller has to be in the container before a model is created, since the models
        // look it up there and take no argument for it.
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        // A fee of 25 and the platform id 9 are marks: a choice that brings no fee or id of its
        // own must leave them as they are.
        c.cart().setDeliveryFee(25);
        c.cart().setDeliveryPlatformId(9);
        PosOrderTypeModel m;
        QSignalSpy closed(&m, &PosOrderTypeModel::closed);
        // Choosing delivery only moves the model to its second step. The cart is written when a
        // platform is chosen, so leaving at this point changes nothing.
        m.chooseType(int(OrderType::delivery));
        QVERIFY(m.platformStep());
        QCOMPARE(m.stepBadge(), QStringLiteral("STEP 2 OF 2"));
        QCOMPARE(c.cart().orderType(), OrderType::dineIn);  // nothing written yet
        // With no platforms from the server there are four fixed cards.
        QCOMPARE(m.platformCards().size(), 4);
        QCOMPARE(m.platformCards().at(3).toMap().value("badge").toString(), QStringLiteral("EXTERNAL PARTNER"));
        m.choosePlatform(1);  // a fixed platform keeps the fee and the platform id
        QCOMPARE(c.cart().orderType(), OrderType::delivery);
        QCOMPARE(c.cart().deliveryPlatform(), QStringLiteral("Zomato Online"));
        QCOMPARE(c.cart().deliveryFee(), 25.0);
        QCOMPARE(c.cart().deliveryPlatformId(), std::optional<qint64>(9));
        // A finished choice both clears the cart's flag for the chooser and emits closed() once.
        QVERIFY(!c.cart().showOrderTypeModal());
        QCOMPARE(closed.count(), 1);

        // Platforms from the server replace the fixed cards instead of joining them: two cards are
        // expected, not six. A new model is used for the second round.
        c.catalogue().posDeliveryPlatforms().replace({platform(4, " Swiggy ", 0), platform(5, "Own Fleet", 40)});
        PosOrderTypeModel again;
        again.chooseType(int(OrderType::delivery));
        QCOMPARE(again.platformCards().size(), 2);
        again.choosePlatform(0);  // no fee: the fee stays
        // The name is trimmed before it is stored, and this platform's id 4 takes the place of the
        // 9.
        QCOMPARE(c.cart().deliveryPlatform(), QStringLiteral("Swiggy"));
        QCOMPARE(c.cart().deliveryPlatformId(), std::optional<qint64>(4));
        QCOMPARE(c.cart().deliveryFee(), 25.0);
        again.choosePlatform(1);
        // A platform with a fee of its own does overwrite the cart's 25.
        QCOMPARE(c.cart().deliveryFee(), 40.0);
    }

    void leavingKeepsTheTypeAndDineInLeadsToTables()
    {
        ScriptedBackend server;
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.cart().setOrderType(OrderType::takeaway);
        PosOrderTypeModel m;
        // The cards stand in a fixed order in which takeaway is at place 2 and delivery at place
        // 0. At the start the highlighted card is the cart's present type.
        QCOMPARE(m.typeCards().at(2).toMap().value("highlighted").toBool(), true);
        QCOMPARE(m.typeCards().at(2).toMap().value("active").toBool(), true);
        QCOMPARE(m.typeCards().at(0).toMap().value("actionText").toString(), QStringLiteral("Choose Delivery"));
        m.chooseType(int(OrderType::delivery));
        m.back();
        QVERIFY(!m.platformStep());
        // The model remembers that delivery was picked, so after back() its card offers the
        // platform step, although the cart still says takeaway.
        QCOMPARE(m.typeCards().at(0).toMap().value("actionText").toString(), QStringLiteral("Choose Platform →"));
        m.openOrders();
        // Leaving for the orders tab drops the half-made choice: only the selected tab changes.
        QCOMPARE(c.cart().orderType(), OrderType::takeaway);
        QCOMPARE(c.session().selectedTabIndex(), 3);

        c.cart().setOrderType(OrderType::delivery);
        // A fee left over from delivery must not end up on a dine-in bill, so this one has to be
        // zero after the choice.
        c.cart().setDeliveryFee(30);
        PosOrderTypeModel dine;
        QSignalSpy tables(&dine, &PosOrderTypeModel::tableSelectionDue);
        dine.chooseType(int(OrderType::dineIn));
        QCOMPARE(c.cart().orderType(), OrderType::dineIn);
        QCOMPARE(c.cart().deliveryFee(), 0.0);
        // Dine-in has no second step in this model; it asks once for the table selection to be
        // opened.
        QCOMPARE(tables.count(), 1);
    }
};

// The card codes and area chips are static functions tested with plain tables. The rest works on
// the controller's floor tables and on the cart, which the model follows and, on a choice, writes.
class TestPosTableDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only a code that starts with a digit, or an empty one, gets "T-". This differs from the
    // ribbon's rule, where a code such as "Garden 1" is prefixed too.
    void cardCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digit") << "5" << "T-5";
        QTest::newRow("letter") << "A1" << "A1";
        QTest::newRow("lower letter") << "t3" << "t3";
        QTest::newRow("empty") << "" << "T-";
    }
    void cardCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(PosTableDialogModel::cardCode(code), shown);
    }

    void areaChips()
    {
        RestaurantArea terrace;
        terrace.name = QStringLiteral("Terrace");
        const QList<RestaurantTable> tables{floorTable("1", "1", "Main", TableStatus::available),
                                            floorTable("2", "2", "main ", TableStatus::occupied),
                                            floorTable("3", "3", "Main", TableStatus::billed)};
        // The chip for all tables comes first, then the areas in the order the tables name them,
        // then areas known only from their records, such as Terrace with no table.
        QCOMPARE(chipText(PosTableDialogModel::areaChipsOf(tables, {terrace})), QStringLiteral("All Areas=3,Main=2,main=0,Terrace=0"));
    }

    void filtersAndBadges()
    {
        ScriptedBackend server;
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        // One table of each status, with codes, areas, seats and one bill chosen so that each
        // filter below picks out a different pair.
        c.floor().tables().replace({floorTable("1", "5", "Main", TableStatus::available, 2),
            floorTable("2", "A2", "main ", TableStatus::billed, 4, 350.4),
            floorTable("3", "12", "Patio", TableStatus::reserved, 6),
            floorTable("4", "t3", "Patio", TableStatus::occupied, 4)});
        PosTableDialogModel m;
        m.begin();
        QCOMPARE(codesOf(m.cards()), QStringLiteral("T-5,A2,T-12,t3"));
        QCOMPARE(m.statusPills().at(1).toMap().value("text").toString(), QStringLiteral("1 Available"));
        // A billed table counts as occupied, so A2 and t3 make two; the filter of the same name
        // uses the same rule.
        QCOMPARE(m.statusPills().at(2).toMap().value("text").toString(), QStringLiteral("2 Occupied"));
        m.toggleStatus(QStringLiteral("Occupied"));
        QCOMPARE(codesOf(m.cards()), QStringLiteral("A2,t3"));
        // A table with a bill shows its amount in whole rupees, 350.4 as ₹350; t3 has no bill and
        // shows its status.
        QCOMPARE(m.cards()->get(0).value("badgeText").toString(), QStringLiteral("₹350"));
        QCOMPARE(m.cards()->get(1).value("badgeText").toString(), QStringLiteral("Occupied"));
        m.toggleStatus(QStringLiteral("Occupied"));  // twice: back to all
        m.chooseArea(QStringLiteral("Main"));
        // The area filter ignores case and surrounding spaces, so A2 in "main " belongs to Main as
        // well.
        QCOMPARE(codesOf(m.cards()), QStringLiteral("T-5,A2"));
        m.chooseArea(QStringLiteral("All Areas"));
        // The search is trimmed and looks inside the code: "2" is in A2 and in 12. T-5 seats 2
        // people but is not found, since seats are not searched.
        m.setSearchText(QStringLiteral(" 2 "));
        QCOMPARE(codesOf(m.cards()), QStringLiteral("A2,T-12"));
        // The search also covers the area name, here the beginning of Patio.
        m.setSearchText(QStringLiteral("pat"));
        QCOMPARE(codesOf(m.cards()), QStringLiteral("T-12,t3"));
        QCOMPARE(m.cards()->get(0).value("badgeText").toString(), QStringLiteral("Reserved"));
    }

    // A keystroke only narrows the cards (the chips and pills are not rebuilt); a change of the
    // tables brings new chips and cards while the dialog is open.
    void searchKeepsTheChipsAndTablesAreFollowed()
    {
        ScriptedBackend server;
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.floor().tables().replace({floorTable("1", "5", "Main", TableStatus::available),
                                    floorTable("2", "12", "Patio", TableStatus::occupied)});
        PosTableDialogModel m;
        m.begin();
        // The spies are created after begin(), so the signals of the first build are not counted.
        QSignalSpy filters(&m, &PosTableDialogModel::filtersChanged);
        QSignalSpy changed(&m, &PosTableDialogModel::changed);
        QSignalSpy resets(m.cards(), &QAbstractItemModel::modelReset);
        m.setSearchText(QStringLiteral("1"));
        // Table 5 has the id "1" and is still not found, because the internal id is not part of
        // the search.
        QCOMPARE(codesOf(m.cards()), QStringLiteral("T-12"));
        QVERIFY(m.showsClear());
        m.setSearchText(QString());
        QCOMPARE(codesOf(m.cards()), QStringLiteral("T-5,T-12"));
        QCOMPARE(filters.count(), 0);
        QCOMPARE(changed.count(), 0);
        // Cards are removed and put back row by row; a reset would make the view build all its
        // delegates again on each keystroke.
        QCOMPARE(resets.count(), 0);

        // This matches no table yet. It is set first to show that the search stays in force when
        // the tables are replaced and then finds the new one.
        m.setSearchText(QStringLiteral("roof"));
        c.floor().tables().replace({floorTable("1", "5", "Main", TableStatus::available),
                                    floorTable("3", "R1", "Roof", TableStatus::available)});
        QCOMPARE(codesOf(m.cards()), QStringLiteral("R1"));
        QCOMPARE(chipText(PosTableDialogModel::areaChipsOf(c.floor().tables(), {})), QStringLiteral("All Areas=2,Main=1,Roof=1"));
        // Place 2 comes after "All Areas" and "Main". The chip list read from the open model has
        // to agree with the static function above.
        QCOMPARE(m.areaChips().at(2).toMap().value("label").toString(), QStringLiteral("Roof"));
    }

    void assignment()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        // The table is occupied on purpose: that does not keep it from being chosen.
        c.floor().tables().replace({floorTable("1", "5", "Main", TableStatus::occupied, 6)});
        c.cart().setPaxCount(2);
        PosTableDialogModel m;
        QCOMPARE(m.footerText(), QStringLiteral("No table currently assigned • Click any table above"));
        QSignalSpy closed(&m, &PosTableDialogModel::closeRequested);
        // The argument is the place of a card in the list and not a table id, which is "1" here.
        m.choose(0);
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("1"));
        // The guest count is set to the table's 6 seats, replacing the earlier 2.
        QCOMPARE(c.cart().paxCount(), 6);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(banners.last(), QStringLiteral("success: Assigned Table T-5 (6 Seater • Main)"));
        QCOMPARE(m.footerText(), QStringLiteral("Current: Table T-5 (6 Pax • Main)"));
        // For the assigned table "Selected" wins over the "Occupied" that its status would give.
        QCOMPARE(m.cards()->get(0).value("badgeText").toString(), QStringLiteral("Selected"));
    }
};

// Covers the sheets opened from the POS: merging tables, running orders and drafts, along with the
// RowPositionsModel that holds the running orders' cards. The tests look at three effects: what
// the sheet shows, which requests reach the scripted server, and what changed in the controller.
class TestPosOrderSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mergeSources()
    {
        // Ids arrive as text. Entries that are no number, zero, and the target itself (2) are
        // dropped, and the rest keep their order.
        QCOMPARE(PosMergeModel::sourceIds({"4", "x", "2", "0", "7"}, 2), (QList<qint64>{4, 7}));
        // An open bill makes a table a candidate whatever this status says, and an occupied table
        // is one even without a bill. A reserved table with no bill is neither.
        QVERIFY(PosMergeModel::isCandidate(floorTable("1", "1", "A", TableStatus::available, 4, 120)));
        QVERIFY(PosMergeModel::isCandidate(floorTable("2", "2", "A", TableStatus::occupied)));
        QVERIFY(!PosMergeModel::isCandidate(floorTable("3", "3", "A", TableStatus::reserved)));
    }

    // The present table is what the others merge into: it is never offered as one of them.
    void mergeOffersOtherTablesOnly()
    {
        ScriptedBackend server;
        // The answer for requests that no other rule takes, so a table refresh meets a valid reply
        // instead of an error.
        server->otherwise().reply(200, Json{{"status", true}, {"tables", Json::array()}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.floor().tables().replace({floorTable("2", "2", "Main", TableStatus::occupied, 4, 300),
            floorTable("4", "4", "Main", TableStatus::occupied, 4, 150),
            floorTable("5", "5", "Main", TableStatus::available, 4, 0)});
        PosMergeModel m;
        // Asks the model for its candidates on each call, so the second check sees the effect of
        // setting the table.
        const auto ids = [&m] {
            QStringList out;
            for (const QVariant &row : m.candidates())
                out.append(row.toMap().value(QStringLiteral("id")).toString());
            return out;
        };
        // Table 5 is available with no bill, so it is left out from the start.
        QCOMPARE(ids(), (QStringList{"2", "4"}));
        // A copy, so the pointer given to the cart does not point into a list whose contents may
        // be replaced.
        const RestaurantTable present = c.floor().tables().at(0);
        c.cart().setTable(&present);
        QCOMPARE(ids(), (QStringList{"4"}));
    }

    // Tables are freed only after the server merged them; a refusal or a missing target frees none.
    void mergeFreesOnlyAcceptedTables()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        server->otherwise().reply(200, Json{{"status", true}, {"tables", Json::array()}});
        // The two replies are used in turn: first a refusal, then an acceptance. The refusal comes
        // with HTTP 200, so it can only be recognised by the status field in the body.
        server->on("POST", QStringLiteral("/api/v1/pos/tables/merge"))
            .reply(200, Json{{"status", false}, {"message", "Table 4 is being billed"}})
            .reply(200, Json{{"status", true}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.floor().tables().replace({floorTable("2", "2", "Main", TableStatus::occupied, 4, 300),
            floorTable("4", "4", "Main", TableStatus::occupied, 4, 150)});
        PosMergeModel m;
        QSignalSpy closing(&m, &PosMergeModel::closeRequested);
        m.toggle(QStringLiteral("4"));
        QCOMPARE(m.mergeButtonText(), QStringLiteral("Merge 1 Table"));
        // This stops before the server is asked: the scripted refusal is still unused and is what
        // the next attempt receives.
        QVERIFY(!await(m.runMerge()));  // no table of this order
        QCOMPARE(banners.last(), QStringLiteral("error: ") + PosMergeModel::noTargetText);

        const RestaurantTable present = c.floor().tables().at(0);
        c.cart().setTable(&present);
        QVERIFY(!await(m.runMerge()));
        QCOMPARE(banners.last(), QStringLiteral("error: Table 4 is being billed"));
        // After the refusal the local table has to be exactly as before, with its status and its
        // bill of 150.
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::occupied);
        QCOMPARE(c.floor().tables().at(1).activeOrderTotal, 150.0);
        // The sheet stays open with the table checked.
        QCOMPARE(closing.count(), 0);
        QVERIFY(m.canMerge());

        // The retry works without checking the table again, because the failed attempt kept the
        // selection.
        QVERIFY(await(m.runMerge()));
        const auto sent = server->requestsTo("POST", QStringLiteral("/api/v1/pos/tables/merge"));
        // The ids are sent as numbers although the sheet holds them as text, and the target does
        // not appear among the sources.
        QCOMPARE(QString::fromStdString(sent.last().json().dump()), QStringLiteral(R"({"target_table_id":2,"source_table_ids":[4]})"));
        // The merged table is freed in the local list as well: its status goes back to available
        // and its bill to zero.
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::available);
        QCOMPARE(c.floor().tables().at(1).activeOrderTotal, 0.0);
        // Searched for among all the banners, since the success text need not be the last one
        // shown.
        QVERIFY(banners.lines().contains(QStringLiteral("success: Merged tables into T-2")));
        QCOMPARE(closing.count(), 1);

        PosMergeModel onlyPresent;
        // Table 2 is the target, so once it is left out no source remains, and the attempt ends
        // with the text for that case.
        onlyPresent.toggle(QStringLiteral("2"));
        QVERIFY(!await(onlyPresent.runMerge()));
        QCOMPARE(banners.last(), QStringLiteral("error: ") + PosMergeModel::noSourceText);
    }

    void ongoingFilters()
    {
        const RestaurantOrder a = order(QStringLiteral("1"), QStringLiteral("ORD-0001"),
                                        {.table = QStringLiteral("T4"), .type = OrderType::dineIn, .customer = QStringLiteral("Asha")});
        const RestaurantOrder b = order(QStringLiteral("2"), QStringLiteral("ORD-0002"),
                                        {.type = OrderType::takeaway, .customer = QStringLiteral("Ravi")});
        // The search matches the table in any case, and further down the beginning of a customer's
        // name.
        QVERIFY(PosOngoingOrdersModel::passesFilter(a, "all", "t4"));
        QVERIFY(!PosOngoingOrdersModel::passesFilter(b, "all", "t4"));
        // "pickup" is the filter's key for takeaway orders; the dine-in order fails it even with
        // an empty search.
        QVERIFY(PosOngoingOrdersModel::passesFilter(b, "pickup", ""));
        QVERIFY(!PosOngoingOrdersModel::passesFilter(a, "pickup", ""));
        QVERIFY(PosOngoingOrdersModel::passesFilter(b, "all", "rav"));
        QCOMPARE(PosOngoingOrdersModel::countTextOf(1), QStringLiteral("1 active order running"));
        // Only a count of one takes the singular, so zero reads as "orders".
        QCOMPARE(PosOngoingOrdersModel::countTextOf(0), QStringLiteral("0 active orders running"));
    }

    // A card counts plates, as the payment dialog does: one dish sent in two tickets (two lines)
    // is three items; one plate is "1 item"; an order listed without its lines, the server's count.
    void ongoingItemCounts()
    {
        RestaurantOrder o = order(QStringLiteral("1"), QStringLiteral("ORD-0001"));
        o.items = {RestaurantCartItem(posDish("1", "Samosa", 63), 1), RestaurantCartItem(posDish("1", "Samosa", 63), 2)};
        // The stored count of 2 disagrees with the plates on purpose: while the order has lines,
        // their quantities are added up, 1 + 2 = 3.
        o.itemsCount = 2;
        QCOMPARE(PosOngoingOrdersModel::itemsTextOf(o), QStringLiteral("3 items"));
        o.items = {RestaurantCartItem(posDish("1", "Samosa", 63), 1)};
        o.itemsCount = 1;
        QCOMPARE(PosOngoingOrdersModel::itemsTextOf(o), QStringLiteral("1 item"));
        // With no lines left to add up, the stored count is used.
        o.items.clear();
        o.itemsCount = 4;
        QCOMPARE(PosOngoingOrdersModel::itemsTextOf(o), QStringLiteral("4 items"));
    }

    // A new filter over the same rows: the places both lists share keep their delegates (only
    // the places whose row changed are read again), the rest come or go at the end.
    void filterToKeepsSharedPlaces()
    {
        // The model holds a list of source positions and asks this function for the row at each
        // one. A returned row is just its source position here, which makes the places easy to
        // follow.
        RowPositionsModel rows([](qsizetype source) { return QVariantMap{{QStringLiteral("n"), int(source)}}; });
        // Done before the signals are connected, so the first fill leaves no entry in the event
        // list.
        rows.setPositions({0, 1, 2, 3, 4});
        QStringList events;
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
            events.append(QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row()));
        });
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int a, int b) {
            events.append(QStringLiteral("removed %1-%2").arg(a).arg(b));
        });
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int a, int b) {
            events.append(QStringLiteral("inserted %1-%2").arg(a).arg(b));
        });
        QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { events.append(QStringLiteral("reset")); });
        // Each step starts from the list the one before it left. From {0,1,2,3,4} to {2,3}, places
        // 2 to 4 are removed first, then places 0 and 1 are reported as changed because they now
        // show 2 and 3. From {2,3,7} to {0,3,7,8} only place 0 differs, and 8 is inserted at place
        // 3. The same list again gives no signal, and an empty one gives a removal, not a reset.
        const struct {
            QList<qsizetype> next;
            const char *events;
        } steps[] = {
            {{2, 3}, "removed 2-4,changed 0-1"},
            {{2, 3}, ""},
            {{2, 3, 7}, "inserted 2-2"},
            {{0, 3, 7, 8}, "changed 0-0,inserted 3-3"},
            {{}, "removed 0-3"},
        };
        for (const auto &step : steps) {
            events.clear();
            rows.filterTo(step.next);
            QCOMPARE(events.join(QLatin1Char(',')), QString::fromLatin1(step.events));
            QCOMPARE(rows.positions(), step.next);
            QCOMPARE(rows.count(), int(step.next.size()));
        }
    }

    // The sheet searches its own copy of the running orders: a keystroke keeps the cards it
    // still shows (no reset), and a change of the orders is followed under the same search.
    void ongoingSearchFollowsTheOrders()
    {
        RegisteredController reg;
        // The phone number is on this order alone, so the phone search below can find only this
        // card.
        RestaurantOrder phoned = order(QStringLiteral("2"), QStringLiteral("ORD-0002"),
                                       {.type = OrderType::takeaway, .customer = QStringLiteral("Ravi")});
        phoned.customerPhone = QStringLiteral("98450 12345");
        reg.c.orders().orders().replace(
            {order(QStringLiteral("1"), QStringLiteral("ORD-0001"),
                   {.table = QStringLiteral("T4"), .type = OrderType::dineIn, .customer = QStringLiteral("Asha")}),
             phoned,
             order(QStringLiteral("3"), QStringLiteral("ORD-0003"),
                   {.status = OrderStatus::completed, .customer = QStringLiteral("Ravi")})});
        PosOngoingOrdersModel m;
        RowPositionsModel *cards = m.cards();
        // The third order is completed and so not a running one. Its customer is also Ravi, which
        // shows that the searches do not bring it back.
        QCOMPARE(cards->count(), 2);
        QCOMPARE(m.countText(), QStringLiteral("2 active orders running"));
        QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
        const auto numbers = [cards] {
            QStringList out;
            for (int i = 0; i < cards->count(); ++i)
                out.append(cards->get(i).value("number").toString());
            return out.join(QLatin1Char(','));
        };
        const struct {
            const char *search, *filter, *shown;
        } cases[] = {
            {"RAV", "all", "ORD-0002"},   // customer, any case
            {" 12345 ", "all", "ORD-0002"}, // phone, trimmed
            {"t4", "all", "ORD-0001"},    // table
            {"0001", "all", "ORD-0001"},  // number
            {"", "pickup", "ORD-0002"},
            {"t4", "pickup", ""},
            {"", "all", "ORD-0001,ORD-0002"},
        };
        // Each case sets both the filter and the search, so nothing is carried over from the case
        // before.
        for (const auto &c : cases) {
            m.setFilter(QString::fromLatin1(c.filter));
            m.setSearchText(QString::fromLatin1(c.search));
            QCOMPARE(numbers(), QString::fromLatin1(c.shown));
        }
        QCOMPARE(resets.count(), 0);
        // A card carries its place in the underlying list. Here all running orders are shown
        // again, so card 1 is source 1.
        QCOMPARE(cards->get(1).value("source").toInt(), 1);

        m.setSearchText(QStringLiteral("rav"));
        // The new list arrives while "rav" is still the search text; both Ravi and Ravindra match
        // it, and the old ORD-0001 is gone.
        reg.c.orders().orders().replace({phoned, order(QStringLiteral("4"), QStringLiteral("ORD-0004"),
                                                       {.type = OrderType::delivery, .customer = QStringLiteral("Ravindra")})});
        QCOMPARE(numbers(), QStringLiteral("ORD-0002,ORD-0004"));
        QCOMPARE(m.countText(), QStringLiteral("2 active orders running"));
        // The text for an empty list depends on the search: with one typed in, it speaks of no
        // match instead of no orders.
        QCOMPARE(m.emptyText(), QStringLiteral("No matching ongoing orders"));
    }

    // "Edit / Add" and "Bill & Pay" use the server id; an order known only by its number is
    // looked up first, and one the server does not list is refused.
    void ongoingActionsUseServerIds()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        // Requests without a script fail, so an action that relied on some other call would be
        // noticed.
        server->otherwise().reply(404, Json{{"status", false}});
        server->on("GET", QStringLiteral("/api/v1/pos/orders"))
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({Json{{"id", 88}, {"order_number", "ORD-0088"}, {"status", "kot"}, {"total", 240}}})}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        await(c.orders().fetchOngoingOrdersApi(false));
        QCOMPARE(c.orders().ongoingOrders().size(), 1);
        PosOngoingOrdersModel m;
        QSignalSpy payment(&m, &PosOngoingOrdersModel::paymentRequested);
        await(m.runBillAndPay(0));
        QCOMPARE(payment.count(), 1);
        // The payment is asked for with the server's numeric id and the order's total, the two
        // values the list above gave.
        QCOMPARE(payment.at(0).at(0).toLongLong(), 88);
        QCOMPARE(payment.at(0).at(1).toDouble(), 240.0);

        // A local copy known by number only.
        RestaurantOrder local = order(QStringLiteral("local-1"), QStringLiteral("ORD-0088"),
                                      {.type = OrderType::dineIn, .customer = QStringLiteral("Asha")});
        // "local-1" is not a server id, so the order is matched by its number: ORD-0088 is listed
        // by the server as 88.
        QCOMPARE(await(c.orders().serverOrderId(local.id, local.orderNumber)), std::optional<qint64>(88));
        QVERIFY(!await(c.orders().serverOrderId(QStringLiteral("local-2"), QStringLiteral("ORD-0999"))));
    }

    // Loading an ongoing order or resuming a draft empties the cart: while it holds items the
    // kitchen does not have, the cashier is asked first, and nothing is loaded until confirmed.
    void loadingAsksBeforeUnsentItemsGo()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        // The server refuses everything, so the lines that appear in the cart after loading can
        // only come from the local copy of the order.
        server->otherwise().reply(404, Json{{"status", false}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        const RestaurantMenuItem dal = posDish("21", "Dal", 120);
        const RestaurantMenuItem naan = posDish("12", "Naan", 40);
        // The dishes of the running order and of the cart are in the catalogue, with the same ids
        // as in the lines.
        c.catalogue().menuItems().replace({dal, naan});
        RestaurantOrder running = order(QStringLiteral("57"), QStringLiteral("ORD-57"), {.type = OrderType::takeaway});
        running.items = {RestaurantCartItem(dal, 2)};
        c.orders().orders().replace({running});
        RestaurantOrder draft = order(QStringLiteral("77"), QStringLiteral("ORD-77"), {.status = OrderStatus::draft});
        c.orders().draftOrders().replace({draft});
        PosOngoingOrdersModel ongoing;
        PosDraftsModel drafts;
        QSignalSpy editAsked(&ongoing, &PosOngoingOrdersModel::discardAsked);
        QSignalSpy resumeAsked(&drafts, &PosDraftsModel::discardAsked);
        QSignalSpy sheetClosed(&drafts, &PosDraftsModel::closeRequested);

        // A new order's two Naan: asked, nothing loaded.
        c.cart().cartItems().replace({RestaurantCartItem(naan, 2)});
        ongoing.editOrder(0);
        QCOMPARE(editAsked.count(), 1);
        // The count is in plates: the cart has a single line, with a quantity of 2. The text also
        // names the order about to be loaded, so the cashier can see what was tapped.
        QCOMPARE(editAsked.at(0).at(0).toString(),
                 QStringLiteral("The cart holds 2 items not sent to the kitchen. Loading Order ORD-57 empties the cart, "
                                "and they are lost. Continue?"));
        drafts.resume(0);
        QCOMPARE(resumeAsked.count(), 1);
        QCOMPARE(resumeAsked.at(0).at(0).toString(),
                 QStringLiteral("The cart holds 2 items not sent to the kitchen. Resuming draft ORD-77 empties the cart, "
                                "and they are lost. Continue?"));
        QCOMPARE(sheetClosed.count(), 0);
        // Waiting for open requests first makes the zero below meaningful: a request just started
        // would otherwise not be counted yet.
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(server->requests().size(), 0);
        QVERIFY(!c.cart().editingOrder());
        QCOMPARE(c.cart().cartItems().size(), 1);

        // Confirmed: the order is loaded in its place.
        ongoing.editOrderAnyway();
        // Loading runs asynchronously, so the check is repeated while the event loop runs until
        // the cart is editing the order.
        QTRY_VERIFY(c.cart().editingOrder());
        QCOMPARE(c.cart().cartItems().at(0).menuItem.name, QStringLiteral("Dal"));
        QVERIFY(quenmora::test::requestsEnded());

        // Loaded again with nothing added: nothing is lost, nothing asked.
        ongoing.editOrder(0);
        QCOMPARE(editAsked.count(), 1);
        QVERIFY(quenmora::test::requestsEnded());
        // One Naan added to it: asked again before a draft takes its place; confirmed, it goes.
        c.cart().cartItems().append(RestaurantCartItem(naan, 1));
        drafts.resume(0);
        QCOMPARE(resumeAsked.count(), 2);
        // Only the added Naan counts. The two Dal of the loaded order are already known to the
        // kitchen, so losing them from the cart loses nothing.
        QVERIFY(resumeAsked.at(1).at(0).toString().startsWith(QStringLiteral("The cart holds 1 item not sent")));
        drafts.resumeAnyway();
        // The sheet stayed open through both questions and closes only now, with the confirmation.
        QCOMPARE(sheetClosed.count(), 1);
        // The draft is requested by its server id 77, some time after the call has returned, hence
        // the repeated check.
        QTRY_COMPARE(server->count("GET", QStringLiteral("/api/v1/pos/orders/77")), 1);
    }

    void draftTexts()
    {
        RestaurantOrder d = order(QStringLiteral("5"), QStringLiteral("ORD-0005"),
                                  {.table = QStringLiteral("T3"), .type = OrderType::takeaway, .customer = QStringLiteral("")});
        d.createdAt = QDateTime(QDate(2026, 1, 2), QTime(14, 7));
        // The amount shown is this stored total. The single-line copy further down has a line
        // worth 60 and still shows ₹180.00.
        d.total = 180;
        d.items = {RestaurantCartItem(posDish("1", "Dal", 60), 2), RestaurantCartItem(posDish("2", "Naan", 60), 1)};
        // Items are counted as plates, 2 + 1 = 3, though there are two lines.
        QCOMPARE(PosDraftsModel::savedText(d), QStringLiteral("Saved at 14:07 • 3 items • ₹180.00"));
        d.createdAt = QDateTime(QDate(2026, 1, 2), QTime(9, 5));
        // The hour is written without a leading zero while the minutes keep theirs.
        QCOMPARE(PosDraftsModel::savedText(d), QStringLiteral("Saved at 9:05 • 3 items • ₹180.00"));
        RestaurantOrder one = d;
        one.items = {RestaurantCartItem(posDish("1", "Dal", 60), 1)};
        QCOMPARE(PosDraftsModel::savedText(one), QStringLiteral("Saved at 9:05 • 1 item • ₹180.00"));

        RegisteredController reg;
        reg.c.orders().draftOrders().replace({d});
        PosDraftsModel m;
        QCOMPARE(m.cards().at(0).toMap().value("typeBadge").toString(), QStringLiteral("TAKEAWAY"));
        // The draft does have the table T3 stored; its takeaway type is what hides it.
        QCOMPARE(m.cards().at(0).toMap().value("tableText").toString(), QString());  // no table line for pickup
    }
};

// The three classes are registered one by one, and the single moc file included below holds the
// generated code for all of them.
QUENMORA_TEST(TestPosOrderType)
QUENMORA_TEST(TestPosTableDialog)
QUENMORA_TEST(TestPosOrderSheets)
#include "tst_pos_tables.moc"
