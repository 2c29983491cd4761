// The POS screen's ribbon and switch bar, the menu panel (search, dropdown, chips, grid, tiles),
// the customisation sheet and the note and guest dialogs, each over a registered controller.
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/pos/PosCartDialogModels.h"
#include "restaurant/views/pos/PosItemSheetModel.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosScreenModel.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;

namespace {

RestaurantCategory menuChip(const QString &id, const QString &name)
{
    RestaurantCategory c;
    c.id = id;
    c.name = name;
    return c;
}

// Writes the entries as "value=label" joined by commas, such as "3=Starters,8=Bar", so one
// comparison covers the values, labels and order together.
QString entryText(const QList<PosMenuPanelModel::CategoryEntry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out.append(e.value + QLatin1Char('=') + e.label);
    return out.join(QLatin1Char(','));
}

// The grid's dish ids, in order.
QString gridIds(const PosMenuGridModel &grid)
{
    // Reads through the model's role, as a view would, and not from the catalogue, so the result
    // is what the grid really offers. An empty grid gives an empty text.
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        out.append(grid.data(grid.index(row), PosMenuGridModel::DishIdRole).toString());
    return out.join(QLatin1Char(','));
}

QVariant role(const PosMenuGridModel &grid, int row, int r)
{
    return grid.data(grid.index(row), r);
}

}  // namespace

// The models take no controller in their constructors and work on the registered one, so
// registration comes first in each slot. Apart from the compact tab, what the screen shows here is
// read from the controller's catalogue, cart and orders.
class TestPosScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ribbonLines()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        PosScreenModel m;
        QCOMPARE(m.orderTypeLine(), QStringLiteral("Order Type: Dine In"));
        QCOMPARE(m.orderTypeIcon(), QStringLiteral("shop"));
        QCOMPARE(m.tableLine(), QString());

        // The line is built from the 12 and the area name; the 4 does not appear in it.
        RestaurantTable t = table(QStringLiteral("4"), QStringLiteral("12"));
        t.areaName = QStringLiteral("Garden");
        c.cart().setTable(&t);
        QCOMPARE(m.tableLine(), QStringLiteral("Assigned Table: T-12 (Garden)"));

        QSignalSpy changed(&m, &PosScreenModel::changed);
        c.cart().setOrderType(OrderType::delivery);
        QVERIFY(changed.count() > 0);
        QCOMPARE(m.orderTypeLine(), QStringLiteral("Order Type: Delivery (Default)"));
        QCOMPARE(m.tableLine(), QString());  // a table shows only for dine-in
        // Delivery was set without a second argument and shows "(Default)". The one given here for
        // takeaway leaves no trace in the line, which stays "Pickup / Takeaway".
        c.cart().setOrderType(OrderType::takeaway, QStringLiteral("Swiggy"));
        QCOMPARE(m.orderTypeLine(), QStringLiteral("Order Type: Pickup / Takeaway"));
        QCOMPARE(m.orderTypeIcon(), QStringLiteral("bag"));
    }

    void draftsChipAndSwitchBar()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace(
            {posDish("1", "Paneer Tikka", 220), posDish("2", "Dal", 180), posDish("3", "Lassi", 90)});
        PosScreenModel m;
        QVERIFY(!m.showsDraftsChip());
        c.orders().draftOrders().replace({RestaurantOrder(), RestaurantOrder()});
        QVERIFY(m.showsDraftsChip());
        QCOMPARE(m.draftsChipText(), QStringLiteral("Drafts (2)"));

        // The menu count is the number of dishes that pass the filter: 3 without a search, then 1,
        // as only Dal contains "da".
        QCOMPARE(m.menuButtonText(), QStringLiteral("Menu (3)"));
        c.catalogue().setMenuSearchQuery(QStringLiteral("da"));
        QCOMPARE(m.menuButtonText(), QStringLiteral("Menu (1)"));
        // Positions in menuItems() belong to the full list, so 0 is still Paneer Tikka while the
        // search hides it. Two of those and one Lassi make 3: the cart button counts units, not
        // lines.
        c.cart().addToCart(c.catalogue().menuItems().at(0));
        c.cart().addToCart(c.catalogue().menuItems().at(0));
        c.cart().addToCart(c.catalogue().menuItems().at(2));
        QCOMPARE(m.cartButtonText(), QStringLiteral("Cart & Bill (3)"));

        m.showCartPanel();
        QCOMPARE(m.compactTab(), 1);
        // The tab belongs to the screen object and not to the controller, so the first screen
        // stays on the cart while a second one starts at 0.
        PosScreenModel again;  // a screen shown anew starts on the menu
        QCOMPARE(again.compactTab(), 0);
    }

    void chooserFlag()
    {
        RegisteredController reg;
        PosScreenModel m;
        // The flag starts as true and is held by the cart. The screen only passes it on, which is
        // why the closing and opening are checked on the controller.
        QVERIFY(m.showOrderTypeModal());
        m.closeOrderTypeChooser();
        QVERIFY(!reg.c.cart().showOrderTypeModal());
        m.openOrderTypeChooser();
        QVERIFY(reg.c.cart().showOrderTypeModal());
    }

    // Opening the POS loads the POS data and the drafts; the order number only while none is known.
    void startLoads_data()
    {
        QTest::addColumn<QString>("knownNumber");
        QTest::addColumn<int>("numberRequests");
        // The catalogue load asks for the number; the screen does not ask again beside it.
        QTest::newRow("unknown number") << "" << 1;
        // This row expects one request as well: the catalogue load asks for the number even when
        // one is known, and the known one is replaced by the server's ORD-0042.
        QTest::newRow("known number") << "ORD-0007" << 1;
    }
    void startLoads()
    {
        QFETCH(QString, knownNumber);
        QFETCH(int, numberRequests);
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/orders"))
            .reply(200, Json{{"status", true}, {"orders", Json::array({Json{{"id", 31}, {"order_number", "ORD-0031"}, {"status", "draft"}}})}});
        server->on("GET", QStringLiteral("/api/v1/pos/order-number"))
            .reply(200, Json{{"status", true}, {"order_number", "ORD-0042"}});
        auto *c = DependencyContainer::put(new RestaurantController(nullptr));
        // The known number has to be set before start(), so that it is in place when the loading
        // begins.
        c->catalogue().setPosOrderNumber(knownNumber);
        PosScreenModel m;
        m.start();
        QVERIFY(settle([&] { return m.showsDraftsChip(); }));
        QCOMPARE(m.draftsChipText(), QStringLiteral("Drafts (1)"));
        const auto drafts = server->requestsTo("GET", QStringLiteral("/api/v1/orders"));
        // Drafts come from the same path as other orders and are told apart only by the status in
        // the query. The scripted answer would be the same without it, so the request itself is
        // checked.
        QCOMPARE(drafts.first().queryValue(QStringLiteral("status")), std::optional<QString>(QStringLiteral("draft")));
        QVERIFY(settle([&] { return server->count("GET", QStringLiteral("/api/v1/pos/order-number")) == numberRequests; }));
        QVERIFY(server->count("GET", QStringLiteral("/api/v1/pos/items")) >= 1);
        QVERIFY(settle([&] { return c->catalogue().posOrderNumber() == QStringLiteral("ORD-0042"); }));
        // The earlier wait ends as soon as the expected count is reached. Another 50 ms lets a
        // late second request arrive, so that the repeated count can catch it.
        spin(50);
        QCOMPARE(server->count("GET", QStringLiteral("/api/v1/pos/order-number")), numberRequests);
    }
};

// The panel's search, menu and category choices are stored in the catalogue, and the quantities on
// its tiles come from the cart. The slots therefore change one side and read the other, and
// several of them also check which signals the views receive.
class TestPosMenuPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropdownEntries_data()
    {
        QTest::addColumn<QList<PosCategory>>("categories");
        QTest::addColumn<QList<RestaurantMenuItem>>("dishes");
        QTest::addColumn<QString>("entries");
        // The dishes cover the odd cases: two share category 5 under different names, one has an
        // id with spaces and no name, one has a blank name, and the last is plain.
        const QList<RestaurantMenuItem> dishes{
            posDish("1", "A", 10, FoodType::veg, {.categoryName = QStringLiteral("Soups")}, QStringLiteral("5")),
            posDish("2", "B", 10, FoodType::veg, {.categoryName = QStringLiteral("Soup again")}, QStringLiteral("5")),
            posDish("3", "C", 10, FoodType::veg, {}, QStringLiteral(" 9 ")),
            posDish("4", "D", 10, FoodType::veg, {.categoryName = QStringLiteral("  ")}, QStringLiteral("7")),
            posDish("5", "E", 10, FoodType::veg, {.categoryName = QStringLiteral("Mains")}, QStringLiteral("2"))};
        // The dishes are ignored when the server's list is usable. " Starters " is trimmed, 4 is
        // dropped for its empty name, and the second 3 is dropped because the first one counts.
        QTest::newRow("server categories")
            << QList<PosCategory>{posCategory(3, " Starters "), posCategory(4, ""), posCategory(3, "Again"), posCategory(8, "Bar")}
            << dishes << "all=Filter by Category,3=Starters,8=Bar";
        // Categories follow the order in which the dishes first name them, so 2 comes last. 5
        // keeps its first name, " 9 " is trimmed and labelled with its own id as it has no name,
        // and 7 is left out for its blank one.
        QTest::newRow("from dishes") << QList<PosCategory>{} << dishes
                                     << "all=Filter by Category,5=Soups,9=9,2=Mains";
        // A server list with nothing but blank names counts as no list, so the entries come from
        // the dishes; mid(4) leaves only the dish of category 2.
        QTest::newRow("only blank categories") << QList<PosCategory>{posCategory(4, " ")} << dishes.mid(4)
                                               << "all=Filter by Category,2=Mains";
        QTest::newRow("nothing") << QList<PosCategory>{} << QList<RestaurantMenuItem>{} << "all=Filter by Category";
    }
    void dropdownEntries()
    {
        QFETCH(QList<PosCategory>, categories);
        QFETCH(QList<RestaurantMenuItem>, dishes);
        QFETCH(QString, entries);
        QCOMPARE(entryText(PosMenuPanelModel::categoryEntries(categories, dishes)), entries);
    }

    void dropdownShowsOnlyKnownSelection()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().posCategories().replace({posCategory(3, "Starters"), posCategory(8, "Bar")});
        PosMenuPanelModel m;
        c.catalogue().setSelectedCategoryId(QStringLiteral("8"));
        // Entry 0 is "Filter by Category", so the second server category stands at index 2. An id
        // that no entry has falls back to index 0 without the highlight.
        QCOMPARE(m.shownCategoryIndex(), 2);
        QVERIFY(m.categoryHighlighted());
        c.catalogue().setSelectedCategoryId(QStringLiteral("99"));
        QCOMPARE(m.shownCategoryIndex(), 0);
        QVERIFY(!m.categoryHighlighted());
        QCOMPARE(c.catalogue().selectedCategoryId(), QStringLiteral("99"));  // the filter stays as stored
        // An empty value is no choice and leaves the stored filter alone. Picking the first entry
        // would pass "all" instead.
        m.chooseCategory(QString());
        QCOMPARE(c.catalogue().selectedCategoryId(), QStringLiteral("99"));
        m.chooseCategory(QStringLiteral("3"));
        QCOMPARE(c.catalogue().selectedCategoryId(), QStringLiteral("3"));
    }

    void chipCounts()
    {
        const QList<RestaurantMenuItem> dishes{
            posDish("1", "A", 10, FoodType::veg, {.menuId = QStringLiteral("21")}),
            posDish("2", "B", 10, FoodType::veg, {.menuIds = QStringList{QStringLiteral("21"), QStringLiteral("22")}}),
            posDish("3", "C", 10, FoodType::veg, {.menuId = QStringLiteral("22")}),
            posDish("4", "D", 10),
            // Named twice (once with spaces, once in capitals): counted once, as the filter shows it.
            posDish("5", "E", 10, FoodType::veg, {.menuId = QStringLiteral(" bar "), .menuIds = QStringList{QStringLiteral("BAR")}})};
        const auto chips = PosMenuPanelModel::chips({menuChip("all", "All Items"), menuChip("21", "Dinner"), menuChip("22", "Bar"),
                                                     menuChip("30", "Brunch"), menuChip("Bar", "Bar (named)")},
                                                    dishes);
        // "all" counts 5, including the dish that names no menu. Menu 21 has dishes 1 and 2, and
        // 22 has 2 and 3, so a dish on two menus counts in both. Menu 30 has none and still keeps
        // its chip, with 0.
        QCOMPARE(chips, (QList<PosMenuPanelModel::Chip>{{"all", "All Items", 5}, {"21", "Dinner", 2}, {"22", "Bar", 2},
                                                         {"30", "Brunch", 0}, {"Bar", "Bar (named)", 1}}));
        // The count is what the menu filter shows.
        for (const auto &chip : chips) {
            const auto shown = std::count_if(dishes.cbegin(), dishes.cend(),
                                             [&](const RestaurantMenuItem &d) { return d.belongsToMenu(chip.id); });
            QCOMPARE(chip.count, int(shown));
        }
    }

    void chipsFollowTheSelectedMenu()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuCategories().replace({menuChip("all", "All Items"), menuChip("bar", "Bar")});
        PosMenuPanelModel m;
        QSignalSpy chips(&m, &PosMenuPanelModel::chipsChanged);
        // Nothing has been chosen yet, so the "all" chip is the selected one.
        QCOMPARE(m.menuChips().at(0).toMap().value("selected").toBool(), true);
        m.selectMenu(QStringLiteral("bar"));  // not numeric: only the filter
        QCOMPARE(c.catalogue().selectedMenuId(), QStringLiteral("bar"));
        QVERIFY(chips.count() > 0);
        QCOMPARE(m.menuChips().at(1).toMap().value("selected").toBool(), true);
        QCOMPARE(m.menuChips().at(0).toMap().value("selected").toBool(), false);
    }

    // A new panel shows the search the controller still filters by; the clear mark empties both.
    void searchFieldAndFilterAgree()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace({posDish("1", "Paneer Tikka", 220),
            posDish("2", "Dal", 180, FoodType::veg, {}, {}, "with paneer"), posDish("3", "Lassi", 90)});
        c.catalogue().setMenuSearchQuery(QStringLiteral("PANEER"));
        PosMenuPanelModel m;
        QCOMPARE(m.initialSearchText(), QStringLiteral("PANEER"));
        QVERIFY(m.showsClearMark());
        // Dal is found through its description "with paneer", and the case of the query does not
        // matter.
        QCOMPARE(gridIds(*m.grid()), QStringLiteral("1,2"));

        QSignalSpy cleared(&m, &PosMenuPanelModel::searchCleared);
        m.clearSearch();
        QCOMPARE(c.catalogue().menuSearchQuery(), QString());
        QVERIFY(!m.showsClearMark());
        // The controller's query and the text in the field are separate, so the panel also emits a
        // signal that lets the field empty itself.
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(gridIds(*m.grid()), QStringLiteral("1,2,3"));

        m.setSearchText(QStringLiteral(" las "));
        QCOMPARE(c.catalogue().menuSearchQuery(), QStringLiteral(" las "));  // the raw text
        // The spaces stay in the stored text but are ignored in matching: " las " finds Lassi.
        QCOMPARE(gridIds(*m.grid()), QStringLiteral("3"));
        QVERIFY(!m.showsEmptyNotice());
        m.setSearchText(QStringLiteral("pizza"));
        QVERIFY(m.showsEmptyNotice());
    }

    // A new search keeps the grid's rows (no reset): a row whose dish changed is read again, the
    // rows before the first change are left alone, and rows are taken out or put in at the end
    // only. The grid ends as the filter.
    void searchKeepsTheRows_data()
    {
        QTest::addColumn<int>("dishes");
        QTest::addColumn<QStringList>("queries");
        // By the dish names, "a" keeps all six rows, "an" leaves 0 and 2, "p" gives 0, 4 and 5,
        // and "zzz" empties the grid before "dal" fills one row. The first query thus changes
        // nothing, while the later ones shrink, swap and grow the rows.
        QTest::newRow("narrow and widen") << 6 << QStringList{"a", "an", "p", "", "zzz", "dal", "a"};
        // The number at the end of each name makes digits work as filters, so these queries move
        // between results of very different sizes, spread over the whole menu.
        QTest::newRow("many dishes") << 900 << QStringList{"1", "12", "7", "", "3", "zzz", "5", "tikka 1"};
    }
    void searchKeepsTheRows()
    {
        QFETCH(int, dishes);
        QFETCH(QStringList, queries);
        RegisteredController reg;
        RestaurantController &c = reg.c;
        QList<RestaurantMenuItem> menu;
        const QStringList names{"Paneer Tikka", "Dal", "Naan", "Lassi", "Pav Bhaji", "Aloo Paratha"};
        for (int i = 0; i < dishes; ++i)
            menu.append(posDish(QString::number(i), names.at(i % names.size()) + QLatin1Char(' ') + QString::number(i), 100));
        c.catalogue().menuItems().replace(menu);
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();
        // The reset spy is not cleared between queries, so a reset in any of them makes the next
        // check fail. The spies for changed, inserted and removed rows are emptied before each
        // query and report on that one alone.
        QSignalSpy resets(&g, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&g, &PosMenuGridModel::countChanged);
        QSignalSpy changed(&g, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&g, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&g, &QAbstractItemModel::rowsRemoved);
        for (const QString &query : queries) {
            // Read before the query changes, as the later checks compare old rows with new ones.
            // Skipping empty parts matters for an empty grid, which would otherwise count as one
            // row with an empty id.
            const QStringList before = gridIds(g).split(QLatin1Char(','), Qt::SkipEmptyParts);
            changed.clear();
            inserted.clear();
            removed.clear();
            m.setSearchText(query);
            // The expected ids come from the catalogue's own filter, whose positions point into
            // the full dish list. The grid is thus held to the same result as the rest of the
            // controller.
            QStringList expected;
            for (qsizetype at : c.catalogue().filteredMenuPositions())
                expected.append(c.catalogue().menuItems().at(at).id);
            QCOMPARE(gridIds(g), expected.join(QLatin1Char(',')));
            QCOMPARE(resets.count(), 0);
            // The count signal must come exactly when the number of rows differs: a query that
            // swaps dishes but keeps the number must stay silent.
            QCOMPARE(counts.count() > 0, expected.size() != before.size());
            counts.clear();
            const qsizetype shared = std::min(before.size(), expected.size());
            // True when a data change since the query covered the row. Each signal carries the
            // first and last index of a range, so a row may lie inside it without being named
            // itself.
            const auto told = [&](qsizetype row) {
                for (const QList<QVariant> &args : std::as_const(changed)) {
                    if (args.at(0).toModelIndex().row() <= row && row <= args.at(1).toModelIndex().row())
                        return true;
                }
                return false;
            };
            // Finds the first row where the old and new grids differ. Going from "an" with rows 0,
            // 2 to "p" with 0, 4, 5, two positions are shared and the first change is at 1: row 0
            // must stay untold, row 1 must be told, and the extra row goes in at position 2.
            qsizetype firstChange = 0;
            while (firstChange < shared && before.at(firstChange) == expected.at(firstChange))
                ++firstChange;
            // Rows before the first change must not be told, and rows with another dish must be. A
            // later row that happens to keep its dish is left open, so the grid may report one
            // range across it.
            for (qsizetype row = 0; row < shared; ++row) {
                if (row < firstChange)
                    QVERIFY2(!told(row), qPrintable(query + QStringLiteral(": row ") + QString::number(row)));
                else if (before.at(row) != expected.at(row))
                    QVERIFY2(told(row), qPrintable(query + QStringLiteral(": row ") + QString::number(row)));
            }
            for (const QList<QVariant> &args : std::as_const(inserted))
                QCOMPARE(args.at(1).toInt(), int(before.size()));
            // Argument 1 is the first row of the inserted or removed block. Insertion starts at
            // the old size and removal at the new one: shrinking from 3 rows to 1 removes from row
            // 1 onwards.
            for (const QList<QVariant> &args : std::as_const(removed))
                QCOMPARE(args.at(1).toInt(), int(expected.size()));
        }
    }

    // A change of a dish itself reads every tile again.
    void dishChangeReadsTheTilesAgain()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace({posDish("1", "Paneer Tikka", 220), posDish("2", "Dal", 180)});
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();
        QSignalSpy resets(&g, &QAbstractItemModel::modelReset);
        c.catalogue().menuItems().update(1, posDish("2", "Dal Makhani", 200));
        // Replacing a dish resets the grid once, unlike a search. The count is still 1 after the
        // search below, so the two paths stay apart even when one follows the other.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(role(g, 1, PosMenuGridModel::NameRole).toString(), QStringLiteral("Dal Makhani"));
        m.setSearchText(QStringLiteral("dal"));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(gridIds(g), QStringLiteral("2"));
    }

    void resetClearsEveryFilter()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().setMenuSearchQuery(QStringLiteral("dal"));
        c.catalogue().setSelectedMenuId(QStringLiteral("21"));
        c.catalogue().setSelectedCategoryId(QStringLiteral("3"));
        PosMenuPanelModel m;
        QSignalSpy cleared(&m, &PosMenuPanelModel::searchCleared);
        // The filters were set on the controller and not through the panel, so reset() has to
        // clear what is stored there. The search signal still comes once, for the field to empty
        // itself.
        m.reset();
        QCOMPARE(c.catalogue().menuSearchQuery(), QString());
        QCOMPARE(c.catalogue().selectedMenuId(), QStringLiteral("all"));
        QCOMPARE(c.catalogue().selectedCategoryId(), QStringLiteral("all"));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(m.shownCategoryIndex(), 0);
    }

    void tileTexts()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        // The second dish has a base price of 0, so its ₹60 can come only from the dine-in price.
        // Its blank description gives way to its name, while the first dish's is just trimmed.
        // 220.5 is shown as ₹221, in whole rupees.
        c.catalogue().menuItems().replace(
            {posDish("1", "Paneer Tikka", 220.5, FoodType::veg, {}, {}, "  Smoky  ", "uploads/p.jpg"),
                posDish("2", "Cola", 0, FoodType::drink,
                    {.isAvailable = false,
                        .orderTypePrices = RestaurantOrderTypePrices {{QStringLiteral("Dine In"), 60},
                            {QStringLiteral("Delivery"), 75}}},
                    {}, "   ", "https://cdn.test/cola.png")});
        PosMenuPanelModel m;
        const PosMenuGridModel &g = *m.grid();
        QCOMPARE(role(g, 0, PosMenuGridModel::DescriptionRole).toString(), QStringLiteral("Smoky"));
        QCOMPARE(role(g, 1, PosMenuGridModel::DescriptionRole).toString(), QStringLiteral("Cola"));
        QCOMPARE(role(g, 0, PosMenuGridModel::PriceTextRole).toString(), QStringLiteral("₹221"));
        QCOMPARE(role(g, 1, PosMenuGridModel::PriceTextRole).toString(), QStringLiteral("₹60"));
        QVERIFY(!role(g, 0, PosMenuGridModel::OutOfStockRole).toBool());
        QVERIFY(role(g, 1, PosMenuGridModel::OutOfStockRole).toBool());
        QVERIFY(role(g, 1, PosMenuGridModel::IsNetworkPictureRole).toBool());
        QCOMPARE(role(g, 1, PosMenuGridModel::PictureSourceRole).toUrl(), QUrl(QStringLiteral("https://cdn.test/cola.png")));
        QCOMPARE(role(g, 1, PosMenuGridModel::PlaceholderIconRole).toString(), QStringLiteral("glass"));

        // No dish changes when the order type does, yet the prices depend on it. The tiles must be
        // told to read again, or they would go on showing ₹60 where delivery costs ₹75.
        QSignalSpy rows(m.grid(), &QAbstractItemModel::dataChanged);
        c.cart().setOrderType(OrderType::delivery);
        QVERIFY(rows.count() > 0);
        QCOMPARE(role(g, 1, PosMenuGridModel::PriceTextRole).toString(), QStringLiteral("₹75"));
    }

    void tileButtons()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace(
            {posDish("1", "Dal", 180), posDish("2", "Cola", 60, FoodType::drink, {.isAvailable = false})});
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();

        g.add(1);  // not available: "Add" does nothing
        QCOMPARE(c.cart().cartCount(), 0);
        g.increase(1);  // the stepper's plus adds whatever the availability
        QCOMPARE(c.cart().getItemQuantity(QStringLiteral("2")), 1);

        g.add(0);
        g.increase(0);
        QCOMPARE(role(g, 0, PosMenuGridModel::QuantityRole).toInt(), 2);
        QVERIFY(role(g, 0, PosMenuGridModel::InCartRole).toBool());
        QVERIFY(role(g, 0, PosMenuGridModel::CanDecreaseRole).toBool());
        // The quantity goes 2, 1, 0, and at 0 the dish leaves the cart. The one unit still counted
        // at the end is the Cola added by the stepper.
        g.decrease(0);
        QCOMPARE(c.cart().getItemQuantity(QStringLiteral("1")), 1);
        g.decrease(0);
        QCOMPARE(c.cart().getItemQuantity(QStringLiteral("1")), 0);
        QVERIFY(!role(g, 0, PosMenuGridModel::InCartRole).toBool());
        QCOMPARE(c.cart().cartCount(), 1);
    }

    // A cart change tells the tiles of the dishes whose lines changed; a new order type or a
    // cart put in whole tells every tile.
    void cartChangesTellTheirTiles()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace({posDish("1", "Dal", 180), posDish("2", "Naan", 40), posDish("3", "Lassi", 60)});
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();
        QSignalSpy told(&g, &QAbstractItemModel::dataChanged);
        // Lists the row ranges told since the last call as "first-last" and then forgets them, so
        // each check sees only its own step.
        const auto rowsTold = [&] {
            QStringList out;
            for (const QList<QVariant> &args : std::as_const(told))
                out.append(QString::number(args.at(0).toModelIndex().row()) + QLatin1Char('-')
                           + QString::number(args.at(1).toModelIndex().row()));
            told.clear();
            return out.join(QLatin1Char(','));
        };
        g.add(1);
        QCOMPARE(rowsTold(), QStringLiteral("1-1"));
        g.increase(1);
        QCOMPARE(rowsTold(), QStringLiteral("1-1"));
        QCOMPARE(role(g, 1, PosMenuGridModel::QuantityRole).toInt(), 2);
        g.add(2);
        // Index 0 is a cart line and not a grid row: the first line is Naan, which sits on row 1.
        // The report therefore reads "2-2" for the added Lassi, then "1-1" for the removed Naan.
        c.cart().removeCartItemAt(0);
        QCOMPARE(rowsTold(), QStringLiteral("2-2,1-1"));
        QVERIFY(!role(g, 1, PosMenuGridModel::InCartRole).toBool());
        m.setSearchText(QStringLiteral("lassi"));
        // The search reports changed rows too, and they are dropped here. Lassi is now on row 0 of
        // the filtered grid, so its cart change has to be told there and not at its place 2 in the
        // menu. Its quantity is 2, with the unit added before.
        told.clear();
        g.increase(0);
        QCOMPARE(rowsTold(), QStringLiteral("0-0"));
        QCOMPARE(role(g, 0, PosMenuGridModel::QuantityRole).toInt(), 2);
        c.cart().setOrderType(OrderType::delivery);
        QCOMPARE(rowsTold(), QStringLiteral("0-0"));
        m.clearSearch();
        told.clear();
        // Replacing the whole list does not say which lines differ, so rows 0 to 2 are all told.
        // Lassi was in the cart before and must read 0 again.
        c.cart().cartItems().replace({RestaurantCartItem(posDish("1", "Dal", 180), 3)});
        QCOMPARE(rowsTold(), QStringLiteral("0-2"));
        QCOMPARE(role(g, 0, PosMenuGridModel::QuantityRole).toInt(), 3);
        QCOMPARE(role(g, 2, PosMenuGridModel::QuantityRole).toInt(), 0);
    }

    // Dishes that share an id: every tile hears a cart change.
    void cartChangesWithSharedIds()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.catalogue().menuItems().replace({posDish("1", "Dal", 180), posDish("1", "Dal Fry", 190), posDish("3", "Lassi", 60)});
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();
        g.add(0);
        // Quantities are kept by dish id, so one unit added on row 0 also shows on row 1. Telling
        // only the tile that was used would leave the other out of date, hence a single report
        // that reaches the last row.
        QCOMPARE(role(g, 1, PosMenuGridModel::QuantityRole).toInt(), 1);
        QSignalSpy told(&g, &QAbstractItemModel::dataChanged);
        g.add(1);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().at(1).toModelIndex().row(), 2);
    }

    // Two lines of one dish count together; minus takes a unit from the last line that may
    // shrink, and is disabled while an ongoing order's sent quantity would be undercut.
    void stepperOverLinesAndSentQuantities()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        RestaurantController &c = reg.c;
        RestaurantMenuItem biryani = posDish("1", "Biryani", 200, FoodType::nonVeg,
                                             {.variations = {variation("h", "Half", 150), variation("f", "Full", 250)}});
        c.catalogue().menuItems().replace({biryani});
        const auto half = variation("h", "Half", 150);
        const auto full = variation("f", "Full", 250);
        // Two portions of one dish make two lines, 2 Half and 1 Full, and the tile shows their sum
        // of 3. The minus takes the unit from the last line, so Full drops to 0 and goes, and Half
        // keeps its 2.
        c.cart().addCartItemWithCustomization(biryani, {}, 2, &half);
        c.cart().addCartItemWithCustomization(biryani, {}, 1, &full);
        PosMenuPanelModel m;
        PosMenuGridModel &g = *m.grid();
        QCOMPARE(role(g, 0, PosMenuGridModel::QuantityRole).toInt(), 3);
        g.decrease(0);
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 2);

        // An ongoing order whose Half line was sent with 2: the minus is off and does nothing.
        RestaurantOrder sent;
        sent.id = QStringLiteral("77");
        c.cart().setEditingOrder(sent);
        c.cart().editingOrderOriginalItems().replace({RestaurantCartItem(biryani, 2, std::nullopt, half)});
        RestaurantCartItem loaded = c.cart().cartItems().at(0);
        // The line holds 2 units and 2 were already sent, so one less would undercut the kitchen's
        // quantity. The tile switches its minus off, and calling decrease() anyway changes nothing
        // and shows no banner.
        loaded.sent = 2;
        c.cart().cartItems().update(0, loaded);
        QVERIFY(!role(g, 0, PosMenuGridModel::CanDecreaseRole).toBool());
        g.decrease(0);
        QCOMPARE(c.cart().cartCount(), 2);
        QVERIFY(banners.lines().isEmpty());
    }
};

// The item sheet keeps its quantity and portion to itself until add(), and the dialogs write to
// the cart only on save(). The cart can change in between, which the note slots use to check that
// the text reaches the right line or none.
class TestPosSheetAndDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void variationTotals()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        RestaurantController &c = reg.c;
        // The dish's own price of 99 is not used once it has portions: the sheet starts on the
        // first one at 80.
        RestaurantMenuItem thali = posDish("5", "Thali", 99, FoodType::veg,
                                           {.variations = {variation("s", "Small", 80), variation("l", "Large", 120.5)}});
        PosItemSheetModel m;
        m.setDish(thali);
        QVERIFY(m.hasVariations());
        QCOMPARE(m.unitPriceText(), QStringLiteral("₹80"));  // the first portion is chosen
        m.selectVariation(1);
        m.increase();
        m.increase();
        QCOMPARE(m.quantity(), 3);
        QCOMPARE(m.unitPriceText(), QStringLiteral("₹121"));
        // The total is rounded after multiplying: 3 × 120.5 = 361.5 is shown as ₹362. Multiplying
        // the rounded ₹121 would give 363, so the label need not equal the shown unit price times
        // the quantity.
        QCOMPARE(m.addLabel(), QStringLiteral("Add  •  ₹362"));
        QCOMPARE(m.variations().at(1).toMap().value("selected").toBool(), true);
        QCOMPARE(m.variations().at(1).toMap().value("priceText").toString(), QStringLiteral("₹121"));

        QSignalSpy added(&m, &PosItemSheetModel::added);
        m.add();
        QCOMPARE(added.count(), 1);
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 3);
        QCOMPARE(c.cart().cartItems().at(0).selectedVariation->variantId, QStringLiteral("l"));
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: Added 3× Thali to Order")});

        // The same portion again joins the line.
        m.setDish(thali);
        // Setting the dish again starts a fresh choice with quantity 1, though the sheet is the
        // same object. The line then grows from 3 to 4 because dish and portion match.
        QCOMPARE(m.quantity(), 1);
        m.selectVariation(1);
        m.add();
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 4);
    }

    void plainDishFollowsTheOrderTypeAndJoinsTheTileLine()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        RestaurantMenuItem cola = posDish("2", "Cola", 50, FoodType::drink,
                                          {.isAvailable = false,
                                           .orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Delivery"), 65}}});
        PosItemSheetModel m;
        m.setDish(cola);
        QVERIFY(!m.hasVariations());
        QVERIFY(!m.canDecrease());
        // The quantity stops at 1, so a decrease there leaves it as it is.
        m.decrease();
        QCOMPARE(m.quantity(), 1);
        QCOMPARE(m.unitPriceText(), QStringLiteral("₹50"));
        c.cart().setOrderType(OrderType::delivery);
        // The dish is not set again: the sheet follows the cart's order type. There is no dine-in
        // price, so the base price of 50 applied before, and delivery has its own price of 65.
        QCOMPARE(m.unitPriceText(), QStringLiteral("₹65"));
        QCOMPARE(m.foodLabel(), QStringLiteral("Beverage"));

        // The first unit goes in as a tile would add it and the second through the sheet. Both
        // must land on one line with quantity 2, so the two ways of adding have to describe a
        // plain dish alike.
        c.cart().addToCart(cola);
        m.add();  // unavailable dishes can still be added here
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 2);
    }

    void categoryChip_data()
    {
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("categoryName");  // "-" for none given
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << "5" << "Soups" << "Soups";
        // Without a name the id is looked up among the chips, and 21 gives "Dinner".
        QTest::newRow("numeric name, chip by id") << "21" << "-" << "Dinner";
        // A name made only of digits is not shown as one, so "12" is passed over and the category
        // id, which matches a chip's name, is used.
        QTest::newRow("numeric, chip by name") << "bar" << "12" << "bar";
        // The chip is spelled "bar", yet the expected text keeps the capital of the dish's own id.
        QTest::newRow("id names a chip") << "Bar" << "-" << "Bar";
        // With neither a name nor a matching chip the bare id is shown, except for "0" and an
        // empty id, which in the next rows give an empty text.
        QTest::newRow("no chip") << "44" << "-" << "44";
        QTest::newRow("zero") << "0" << "-" << "";
        QTest::newRow("empty") << "" << "-" << "";
    }
    void categoryChip()
    {
        QFETCH(QString, categoryId);
        QFETCH(QString, categoryName);
        QFETCH(QString, shown);
        RestaurantMenuItemOptions options;
        // The mark "-" leaves the name unset, which differs from setting an empty one.
        if (categoryName != QLatin1String("-"))
            options.categoryName = categoryName;
        const RestaurantMenuItem d = posDish("1", "Dish", 10, FoodType::veg, options, categoryId);
        const QList<RestaurantCategory> chips{menuChip("all", "All Items"), menuChip("21", "Dinner"), menuChip("22", "bar")};
        QCOMPARE(PosItemSheetModel::categoryName(d, chips), shown);
    }

    void noteSavedOnTheSameLine()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.cart().addToCart(posDish("1", "Dal", 180));
        c.cart().addToCart(posDish("2", "Naan", 40));
        PosNoteDialogModel m;
        m.setCartIndex(1);
        QCOMPARE(m.initialNote(), QString());
        QVERIFY(m.save(QStringLiteral("  extra butter  ")));
        QCOMPARE(c.cart().cartItems().at(1).note, std::optional<QString>(QStringLiteral("extra butter")));

        // The line moved up while the dialog was open: the note still reaches it.
        PosNoteDialogModel again;
        again.setCartIndex(1);
        QCOMPARE(again.initialNote(), QStringLiteral("extra butter"));
        c.cart().removeCartItemAt(0);
        // Naan is now at index 0 and index 1 no longer exists, so the dialog has to follow the
        // line itself and not the index it was given.
        QVERIFY(again.save(QString()));
        // Saving an empty text stores an empty note and does not return the line to having none,
        // and it still counts as a save with its banner.
        QCOMPARE(c.cart().cartItems().at(0).note, std::optional<QString>(QString()));
        QCOMPARE(banners.lines(), (QStringList{QStringLiteral("success: Note saved!"), QStringLiteral("success: Note saved!")}));
    }

    void noteForALineThatLeftTheCart()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        RestaurantController &c = reg.c;
        c.cart().addToCart(posDish("1", "Dal", 180));
        PosNoteDialogModel m;
        m.setCartIndex(0);
        c.cart().removeCartItemAt(0);
        c.cart().addToCart(posDish("2", "Naan", 40));
        // Naan has taken over index 0. A dialog that trusted the index would put "no onion" on the
        // wrong dish, so save() has to notice that its line is gone, refuse, and leave Naan
        // without a note.
        QVERIFY(!m.save(QStringLiteral("no onion")));
        QVERIFY(!c.cart().cartItems().at(0).note);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("warning: ") + PosNoteDialogModel::goneText});

        PosNoteDialogModel outside;
        outside.setCartIndex(5);
        QVERIFY(!outside.save(QStringLiteral("x")));
    }

    void guestCountSaved()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        PosPaxDialogModel m;
        // The count starts at 3 and is kept between 1 and 100: 150 becomes 100 and 0 becomes 1.
        // "2.5" is not a whole number and leaves the stored 100 as it is, neither rounded nor cut
        // to 2.
        QCOMPARE(m.initialText(), QStringLiteral("3"));
        m.save(QStringLiteral("150"));
        QCOMPARE(c.cart().paxCount(), 100);
        QCOMPARE(m.initialText(), QStringLiteral("100"));
        m.save(QStringLiteral("2.5"));
        QCOMPARE(c.cart().paxCount(), 100);
        m.save(QStringLiteral("0"));
        QCOMPARE(c.cart().paxCount(), 1);
    }
};

QUENMORA_TEST(TestPosScreen)
QUENMORA_TEST(TestPosMenuPanel)
QUENMORA_TEST(TestPosSheetAndDialogs)
#include "tst_pos_menu.moc"
