// The bill figures of a cart or an order (BillFigures.h), worked out without a controller.
#include "TestMain.h"
#include "CartFixtures.h"

#include "restaurant/controllers/cart/BillFigures.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTaxRecord.h"

using namespace quenmora::test;
using namespace quenmora::controller;

namespace {

// POS tax 1 "CGST" 2.5 %; POS tax 2 without a name at 5 % beside the record "SGST" at 9 %; only
// the record "Service" 10 % for tax 3.
TaxTables billTaxTables()
{
    PosTax cgst;
    cgst.id = 1;
    cgst.name = QStringLiteral("CGST");
    cgst.percent = 2.5;
    PosTax unnamed;
    // Tax 2 stands in both lists so that its name and its rate come from different sources: on a
    // base of 100 the expected line is "SGST 5=5", with the record's name and the POS rate of 5 %,
    // not the record's 9 %.
    unnamed.id = 2;
    unnamed.name = QString();
    unnamed.percent = 5;
    RestaurantTaxRecord sgst;
    sgst.id = 2;
    sgst.name = QStringLiteral("SGST");
    sgst.percent = 9;
    RestaurantTaxRecord service;
    service.id = 3;
    service.name = QStringLiteral("Service");
    service.percent = 10;
    return TaxTables({cgst, unnamed}, {sgst, service});
}

// "1:200,2:100" gives the bases of taxes 1 and 2, in that order.
QList<TaxBase> basesOf(const QString &text)
{
    QList<TaxBase> out;
    // Skipping empty parts lets an empty text give no bases, as the "empty" row needs; otherwise
    // the split would yield one blank part with no base to read.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList idAndBase = part.split(QLatin1Char(':'));
        out.append({idAndBase.at(0).toLongLong(), idAndBase.at(1).toDouble()});
    }
    return out;
}

// "CGST 2.5=5" per tax line, joined by "|".
QString taxText(const QList<TaxLine> &taxes)
{
    // The numbers are printed with QString's default of six significant digits, so 4.5 stays "4.5"
    // and 10 becomes "10". Differences beyond that do not show in the text.
    QStringList out;
    for (const TaxLine &t : taxes)
        out.append(t.name + QLatin1Char(' ') + QString::number(t.percent) + QLatin1Char('=') + QString::number(t.amount));
    return out.join(QLatin1Char('|'));
}

}  // namespace

// Calls the free bill functions with plain values, so a wrong figure here points at the arithmetic
// and not at the cart. It goes from raw bases to cart lines, then to a stored order with lines
// added, and last to an order of which just the total is known.
class TestBillFigures : public QObject {
    Q_OBJECT

private slots:
    // The first six columns are the input and the last six the expected figures. The bases are
    // given apart from the subtotal and need not add up to it, since a dish may carry several
    // taxes or none.
    void figures_data()
    {
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("bases");
        QTest::addColumn<double>("discountValue");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("charge");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("displayTotal");
        QTest::newRow("empty") << 0.0 << "" << 0.0 << true << 0.0 << 0.0 << 0.0 << 0.0 << "" << 0.0 << 0.0 << 0.0;
        // Each tax is charged on its own base: 200 at 2.5 % is 5, 100 at 5 % is 5, 100 at 10 % is
        // 10. Tax 9 is in neither list, so it is still shown, named by its id, at 0 %.
        QTest::newRow("no discount, names and rates by source")
            << 300.0 << "1:200,2:100,3:100,9:50" << 0.0 << true << 0.0 << 0.0 << 0.0 << 300.0
            << "CGST 2.5=5|SGST 5=5|Service 10=10|GST 9 0=0" << 20.0 << 320.0 << 320.0;
        // 10 % of 200 leaves 180, nine tenths, so the taxes fall from 5 to 4.5 and from 10 to 9.
        // The total is 180 + 13.5 + 30 + 5 = 228.5.
        QTest::newRow("percent discount lowers every tax in proportion")
            << 200.0 << "1:200,3:100" << 10.0 << true << 30.0 << 5.0 << 20.0 << 180.0 << "CGST 2.5=4.5|Service 10=9"
            << 13.5 << 228.5 << 228.5;
        // The discount of 500 is cut to the subtotal of 200, which leaves nothing to tax and a
        // total of 0. The display total takes off the full 500: 200 - 500 = -300.
        QTest::newRow("amount above the subtotal: limited; the display's is not")
            << 200.0 << "3:200" << 500.0 << false << 0.0 << 0.0 << 200.0 << 0.0 << "Service 10=0" << 0.0 << 0.0 << -300.0;
        // A percentage keeps its full amount of 150, but the discounted subtotal still stops at 0.
        QTest::newRow("percent above 100 is not limited")
            << 100.0 << "3:100" << 150.0 << true << 0.0 << 0.0 << 150.0 << 0.0 << "Service 10=0" << 0.0 << 0.0 << -50.0;
        // The discount counts as 0, so the total is 100 + 10 = 110, while the display total
        // subtracts the raw -5 and reaches 115.
        QTest::newRow("a discount of nothing or less")
            << 100.0 << "3:100" << -5.0 << false << 0.0 << 0.0 << 0.0 << 100.0 << "Service 10=10" << 10.0 << 110.0 << 115.0;
        // A subtotal of 0 has no proportion to scale the taxes by. The tax must come out as 0 and
        // not as NaN, and the fee of 20 is still charged.
        QTest::newRow("free dishes keep their taxes' bases")
            << 0.0 << "3:0" << 10.0 << true << 20.0 << 0.0 << 0.0 << 0.0 << "Service 10=0" << 0.0 << 20.0 << 20.0;
    }
    void figures()
    {
        QFETCH(double, subtotal);
        QFETCH(QString, bases);
        QFETCH(double, discountValue);
        QFETCH(bool, percent);
        QFETCH(double, fee);
        QFETCH(double, charge);
        const BillFigures b =
            billFigures({subtotal, basesOf(bases), {discountValue, percent}, fee, charge}, billTaxTables());
        QTEST(b.discount, "discount");
        QTEST(b.discountedSubtotal, "discounted");
        QTEST(taxText(b.taxes), "taxes");
        QTEST(b.tax, "tax");
        QTEST(b.total, "total");
        QTEST(b.displayTotal, "displayTotal");
        QCOMPARE(b.subtotal, subtotal);
        QCOMPARE(b.deliveryFee, fee);
    }

    // Lines are priced at the order type; a dish naming a tax twice is taxed twice; taxes come in
    // order of first appearance.
    void linesAtTheOrderType()
    {
        const RestaurantMenuItem biryani =
            dish(QStringLiteral("2"), QStringLiteral("Biryani"), 100,
                 {.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Delivery"), 150}},
                  .taxIds = QList<qint64>{3, 1}});
        const RestaurantMenuItem tea =
            dish(QStringLiteral("5"), QStringLiteral("Tea"), 20, {.taxIds = QList<qint64>{1, 1}});
        const QList<RestaurantCartItem> lines{RestaurantCartItem(biryani, 2), RestaurantCartItem(tea, 1)};
        const BillInput delivery = billInputOf(lines, OrderType::delivery, Discount::of(10, QStringLiteral("flat")), 40);
        QCOMPARE(delivery.subtotal, 320.0);
        // Tax 3 has the biryani's 2 x 150 = 300. Tax 1 has the same 300 plus the tea's 20 counted
        // twice, which makes 340. Tax 3 comes first because the biryani names it first.
        QCOMPARE(delivery.taxBases, (QList<TaxBase>{{3, 300}, {1, 340}}));
        QCOMPARE(delivery.discount, (Discount{10, false}));
        QCOMPARE(delivery.deliveryFee, 40.0);
        // Neither dish has a dine-in price, so the base prices apply: 2 x 100 + 20 = 220.
        QCOMPARE(billInputOf(lines, OrderType::dineIn).subtotal, 220.0);
        QVERIFY(Discount::of(10, QStringLiteral("percent")).percent);
    }

    // An order's figures are its own; a delivery order's fee is what its total holds beyond them.
    void anOrdersFigures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("fee");
        // The order's own figures give 200 - 10 + 25 = 215, so a total of 245 holds a fee of 30.
        // In the next row the excess is 0.004, which is taken as rounding and not as a fee.
        QTest::newRow("delivery with a fee") << int(OrderType::delivery) << 245.0 << 30.0;
        QTest::newRow("delivery, under half a paisa") << int(OrderType::delivery) << 215.004 << 0.0;
        QTest::newRow("dine-in never has one") << int(OrderType::dineIn) << 245.0 << 0.0;
    }
    void anOrdersFigures()
    {
        QFETCH(int, type);
        QFETCH(double, total);
        QFETCH(double, fee);
        RestaurantOrder o;
        o.orderType = OrderType(type);
        o.subtotal = 200;
        o.discount = 10;
        o.tax = 25;
        o.total = total;
        const BillFigures b = orderBillFigures(o);
        QCOMPARE(b.subtotal, 200.0);
        QCOMPARE(b.discount, 10.0);
        QCOMPARE(b.discountedSubtotal, 190.0);
        QCOMPARE(b.tax, 25.0);
        QCOMPARE(b.total, total);
        QCOMPARE(b.deliveryFee, fee);
        // A stored order has a tax amount but no split by tax, so there are no tax lines to show.
        QVERIFY(b.taxes.isEmpty());

        // The lines added to it are settled with it.
        const BillFigures added = billFigures({100, {{1, 100}}, {}, 0, 0}, billTaxTables());
        // The added 100 carries 2.5 of tax, so the combined total grows by 102.5 and the tax
        // becomes 25 + 2.5. The tax lines are those of the added part alone and do not add up to
        // the combined tax.
        const BillFigures both = combinedBill(b, added);
        QCOMPARE(both.subtotal, 300.0);
        QCOMPARE(both.tax, 27.5);
        QCOMPARE(both.total, total + 102.5);
        QCOMPARE(taxText(both.taxes), QStringLiteral("CGST 2.5=2.5"));
    }

    // With nothing but a total to go by, the whole amount becomes the subtotal and the tax stays
    // 0, so the figures still add up.
    void anOrderKnownByItsTotal()
    {
        const BillFigures b = billOfTotal(210);
        QCOMPARE(b.subtotal, 210.0);
        QCOMPARE(b.tax, 0.0);
        QCOMPARE(b.total, 210.0);
    }
};

QUENMORA_TEST(TestBillFigures)
#include "tst_bill_figures.moc"
