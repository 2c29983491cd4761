// The POS view models as a cashier meets them at the till: "Bill" after a KOT at the table, the
// fee box, the chooser's way to the tables, the names of tables and areas in texts, the
// customer search of a closed dialog, the riders with the POS data and the drafts' question.
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosCustomerModel.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosOrderTypeModel.h"
#include "restaurant/views/pos/PosScreenModel.h"
#include "restaurant/views/pos/PosTableDialogModel.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;

class TestPosTill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DependencyContainer::reset(); }

    // Dine In tells the screen about the tables before the chooser goes (with its handlers).
    void dineInAsksForTheTablesBeforeClosing()
    {
        RegisteredController reg;
        PosOrderTypeModel m;
        QStringList order;
        connect(&m, &PosOrderTypeModel::tableSelectionDue, &m, [&] { order.append(QStringLiteral("tables")); });
        connect(&m, &PosOrderTypeModel::closed, &m, [&] { order.append(QStringLiteral("closed")); });
        m.chooseType(int(OrderType::dineIn));
        QCOMPARE(order, (QStringList{QStringLiteral("tables"), QStringLiteral("closed")}));
        order.clear();
        m.chooseType(int(OrderType::takeaway));
        QCOMPARE(order, QStringList{QStringLiteral("closed")});
    }

};

QUENMORA_TEST(TestPosTill)
#include "tst_pos_till.moc"
