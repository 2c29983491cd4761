#pragma once
// The payments screen: the search over the controller's payments (positions of the shown
// rows), their texts, the export to the clipboard and what opening a payment's order takes.
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/widgets/RestaurantSearchListModel.h"

#include <QtQml/qqmlregistration.h>

class ListLoadNotice;
class MoneyDomain;

class RestaurantPaymentsModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY searchChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    // How the ledger's loads went: a held ledger stays marked not current until a load is taken.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)

public:
    enum Role {
        SerialRole = Qt::UserRole + 1,
        AmountTextRole,
        MethodLabelRole,
        MethodColorRole,
        MethodIconRole,
        TransactionCellRole,
        TransactionChipRole,
        OrderNumberRole,
        DateTextRole,
        CardDateTextRole,
        TimeTextRole,
    };

    explicit RestaurantPaymentsModel(QObject *parent = nullptr);
    RestaurantPaymentsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasKey() const { return !searchKey().isEmpty(); }
    bool loadingOnly() const;
    bool loading() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString footerShownText() const;
    QString footerTotalText() const;

    // The table from 720 logical pixels of width, the cards below.
    Q_INVOKABLE static bool useTable(qreal width) { return width >= 720; }
    // First show: the ledger is read afresh (the held payments show meanwhile).
    Q_INVOKABLE void open();
    // The refresh control, the bill panel's change and the retry after a failed load.
    Q_INVOKABLE void reload();
    // Copies the shown list to the clipboard with its banner; returns the text.
    Q_INVOKABLE QString exportCsv();
    // What the order's bill panel opens with: "orderId" (a number or null), "amount",
    // "orderNumber".
    Q_INVOKABLE QVariantMap orderArgs(int row) const;

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;

private:
    MoneyDomain &m_money;
    ListLoadNotice *m_loadNotice;
};
