#pragma once
// The view models of the table merge dialog and the ongoing and draft order side sheets.
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/common/ViewDomains.h"

class CartDomain;
class OrdersDomain;
class FloorDomain;
struct RestaurantOrder;
struct RestaurantTable;

class PosMergeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Rows {id, title, bill, checked} of the tables with an open bill, the present table left out.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    Q_PROPERTY(QString mergeButtonText READ mergeButtonText NOTIFY changed)
    Q_PROPERTY(bool canMerge READ canMerge NOTIFY changed)

public:
    explicit PosMergeModel(QObject *parent = nullptr);
    PosMergeModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // Occupied tables and tables with a running bill, in list order.
    static bool isCandidate(const RestaurantTable &table);
    // The ids to send: whole numbers above 0 other than the target, in checking order.
    static QList<qint64> sourceIds(const QStringList &checked, qint64 targetId);

    QVariantList candidates() const;
    QString mergeButtonText() const;
    // Tables checked, and no merge of this opening sent yet.
    bool canMerge() const { return !m_checked.isEmpty() && !m_submission.busy(); }

    Q_INVOKABLE void begin();
    Q_INVOKABLE void toggle(const QString &tableId);
    // The server merge first; the checked tables are freed, and the sheet closes, only once the
    // server has the merge.
    Q_INVOKABLE void merge();
    QCoro::Task<bool> runMerge();

    static inline const QString noTargetText = QStringLiteral("Select the table of this order before merging tables into it.");
    static inline const QString noSourceText = QStringLiteral("Select another table with an active order to merge.");

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    CartDomain &m_cart;
    FloorDomain &m_floor;
    QStringList m_checked;
    quenmora::controller::FormSubmission m_submission;  // one merge per opening
};

class PosOngoingOrdersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(bool showsBusy READ showsBusy NOTIFY changed)
    // Rows {source, number, table, kot, type, customer, itemsText, lines, totalText, editing} of
    // the orders that pass the filter and search; source is the order's row in ongoingOrders.
    Q_PROPERTY(RowPositionsModel *cards READ cards CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // While the sheet lists one table's orders: "Running orders of Table T4"; else empty.
    Q_PROPERTY(QString tableTitle READ tableTitle NOTIFY changed)

public:
    explicit PosOngoingOrdersModel(QObject *parent = nullptr);
    PosOngoingOrdersModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    static bool passesFilter(const RestaurantOrder &order, const QString &filter, const QString &search);
    static QString countTextOf(qsizetype count);
    // A card's count of what the order holds, in plates as the payment dialog counts them:
    // "1 item", "3 items" (two plates of one dish are two items); the server's count of its
    // lines when the order came without them.
    static QString itemsTextOf(const RestaurantOrder &order);

    QString countText() const;
    QString filter() const { return m_filter; }
    bool showsBusy() const;
    RowPositionsModel *cards() const { return m_cards; }
    QString emptyText() const;
    QString tableTitle() const;

    // The sheet opened: the list is reloaded without the busy flag.
    Q_INVOKABLE void begin();
    // The sheet opened on the dine-in orders of one table (its code), to settle each.
    Q_INVOKABLE void beginForTable(const QString &tableCode);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void setFilter(const QString &filter);
    // The order at that row of ongoingOrders, by its server id (found by number when needed).
    Q_INVOKABLE void billAndPay(int row);
    // Loads the order into the cart; while the cart holds items not sent to the kitchen, asks
    // first (discardAsked) and loads it once the cashier confirms (editOrderAnyway).
    Q_INVOKABLE void editOrder(int row);
    Q_INVOKABLE void editOrderAnyway();
    QCoro::Task<> runBillAndPay(int row);
    QCoro::Task<> runEditOrder(int row);

Q_SIGNALS:
    void changed();
    void closeRequested();
    // The payment dialog for an order: its server id, its total and the order (a RestaurantOrder).
    void paymentRequested(const QVariant &existingOrderId, const QVariant &customAmount, const QVariant &order);
    // Loading an order would empty a cart holding items not sent: the question to confirm.
    void discardAsked(const QString &question);

private:
    QCoro::Task<> loadOrder(RestaurantOrder order);
    // The order (a RestaurantOrder) whose loading waits for the cashier's confirmation.
    QVariant m_pendingEdit;
    // The texts a search looks in, lower-cased once per change of the orders.
    struct SearchTexts {
        QString number, table, customer, phone;
        static SearchTexts of(const RestaurantOrder &order);
        bool contain(const QString &lowered) const;
    };
    static bool passesType(const RestaurantOrder &order, const QString &filter);
    // The orders changed: the sheet's copy and its search texts, then the cards.
    void reload();
    QList<qsizetype> passing() const;
    QVariantMap cardOf(qsizetype source) const;

    CartDomain &m_cart;
    OrdersDomain &m_orders;
    QString m_search;  // lower-cased
    QString m_filter = QStringLiteral("all");
    QString m_table;  // the table code the list is kept to; empty: every table
    QList<RestaurantOrder> m_shown;  // ongoingOrders as of its last change
    QList<SearchTexts> m_texts;
    RowPositionsModel *m_cards;
};

class PosDraftsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Cards {row, id, number, typeBadge, savedText, tableText, deleteQuestion}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    explicit PosDraftsModel(QObject *parent = nullptr);
    PosDraftsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // "Saved at 9:05 • 3 items • ₹240.00".
    static QString savedText(const RestaurantOrder &draft);

    QVariantList cards() const;
    // Loads the draft into the cart; while the cart holds items not sent to the kitchen, asks
    // first (discardAsked) and loads it once the cashier confirms (resumeAnyway).
    Q_INVOKABLE void resume(int row);
    Q_INVOKABLE void resumeAnyway();
    Q_INVOKABLE void remove(int row);
    // The draft of that id, as the card named it when its deletion was confirmed.
    Q_INVOKABLE void removeDraft(const QString &draftId);

Q_SIGNALS:
    void changed();
    void closeRequested();
    // Resuming a draft would empty a cart holding items not sent: the question to confirm.
    void discardAsked(const QString &question);

private:
    OrdersDomain &m_orders;
    CartDomain &m_cart;
    // The draft whose resuming waits for the cashier's confirmation.
    std::optional<qint64> m_pendingResume;
};
