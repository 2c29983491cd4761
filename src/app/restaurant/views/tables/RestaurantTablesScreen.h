#pragma once
// The tables screen's state: the view choice, the availability and area filters, the area
// pills, and the area sections laid out as rows of the chosen view (a section heading, then
// rows of cards, tiles or floor cells), so that the list creates only the rows in view. The
// card buttons, the actions sheet, the running bill and the POS hand-off act through it.
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

class AdminDomain;
class CartDomain;
class FloorDomain;
class KitchenDomain;
class OrdersDomain;
class SessionDomain;
struct RestaurantTable;

class ListLoadNotice;
class PosPaymentDialogModel;
class RestaurantTablesScreen : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString viewType READ viewType WRITE setViewType NOTIFY viewChanged)
    Q_PROPERTY(QString availabilityFilter READ availabilityFilter WRITE setAvailabilityFilter NOTIFY viewChanged)
    Q_PROPERTY(QString availabilityLabel READ availabilityLabel NOTIFY viewChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY widthChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY widthChanged)
    Q_PROPERTY(int columns READ columns NOTIFY viewChanged)
    // The gap between cells and the card height of the list view, for the width.
    Q_PROPERTY(int gap READ gap NOTIFY viewChanged)
    Q_PROPERTY(int cardHeight READ cardHeight NOTIFY widthChanged)
    Q_PROPERTY(QVariantList areaPills READ areaPills NOTIFY pillsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // The availability menu's entries: label, value, dot colour.
    Q_PROPERTY(QVariantList availabilityEntries READ availabilityEntries CONSTANT)
    // The actions sheet's four status buttons: label, status, colour.
    Q_PROPERTY(QVariantList quickStatusButtons READ quickStatusButtons CONSTANT)
    // "Add Table"; a table's edit button and its new QR code: each only with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(PosPaymentDialogModel *payment READ payment WRITE setPayment NOTIFY paymentChanged)
    Q_MOC_INCLUDE("restaurant/views/pos/PosPaymentDialogModel.h")

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, CountTextRole, CellsRole };
    // What a card button does (the order of quenmora::tables::CardAction).
    enum CardAction { ShowOrder, NewKot, SeatAndOrder, Release, OpenPos, Reserve };
    Q_ENUM(CardAction)

    explicit RestaurantTablesScreen(QObject *parent = nullptr);
    RestaurantTablesScreen(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString viewType() const { return m_viewType; }
    void setViewType(const QString &v);
    QString availabilityFilter() const { return m_availability; }
    void setAvailabilityFilter(const QString &v);
    QString availabilityLabel() const;
    double availableWidth() const { return m_width; }
    void setAvailableWidth(double w);
    bool narrow() const;
    int columns() const;
    int gap() const;
    int cardHeight() const;
    QVariantList areaPills() const;
    // No table shows, and the tables were loaded (a failed first load shows its failure instead).
    bool empty() const;
    bool canCreate() const { return m_rights.allows(quenmora::tables::createPermission); }
    bool canUpdate() const { return m_rights.allows(quenmora::tables::updatePermission); }

    static QVariantList availabilityEntries();
    static QVariantList quickStatusButtons();

    // First show: the tables and the areas load, neither awaited.
    Q_INVOKABLE void load();
    Q_INVOKABLE void selectArea(const QString &value);
    // The table's cell as the views show it (also the actions sheet's header); empty when the
    // table is gone.
    Q_INVOKABLE QVariantMap cell(const QString &tableId) const;
    // A card button.
    Q_INVOKABLE void cardAction(const QString &tableId, int action);
    // A status button of the actions sheet.
    Q_INVOKABLE void quickStatus(const QString &tableId, int status);
    // The POS for a dine-in order at this table, behind "Show POS".
    Q_INVOKABLE void handOff(const QString &tableId);
    // "Regenerate QR Code" asks first: {title, question, action}; empty for a table that is gone.
    Q_INVOKABLE QVariantMap regenerateAsk(const QString &tableId) const;
    // A new QR code for the table (its hash, else its id), once confirmed.
    Q_INVOKABLE void regenerateQr(const QString &tableId);
    // The running-bill dialog's content: form ("order", "tickets", "note"), heading, lines,
    // tickets, note, billText, title texts.
    Q_INVOKABLE QVariantMap runningBill(const QString &tableId) const;
    // "Settle & Free": the table's unpaid order as the server lists it now goes to the payment
    // dialog (paymentRequested); the table is freed once the dialog's payment is recorded, or at
    // once when the server holds no unpaid order of it.
    Q_INVOKABLE void settleAndFree(const QString &tableId);
    // The screen's payment dialog, whose recorded payment frees the table being settled.
    PosPaymentDialogModel *payment() const;
    void setPayment(PosPaymentDialogModel *payment);
    // The payment dialog closed: a payment recorded later frees nothing.
    Q_INVOKABLE void paymentClosed() { m_settling.reset(); }

Q_SIGNALS:
    void permissionsChanged();
    void viewChanged();
    void widthChanged();
    void pillsChanged();
    void rowsChanged();
    void paymentChanged();
    // The dialog opens for the order: existingOrderId, customAmount, customOrderNumber, order.
    void paymentRequested(const QVariantMap &request);

private:
    struct Row {
        int section = 0;
        bool heading = false;
        int first = 0;  // within the section's tables
        int count = 0;
    };
    void rebuild();
    void relayout();
    const RestaurantTable *find(const QString &tableId) const;
    QVariantMap cellOf(const RestaurantTable &table) const;
    QCoro::Task<> settle(QString tableId);
    void paymentMoved();

    SessionDomain &m_session;
    CartDomain &m_cart;
    OrdersDomain &m_orders;
    KitchenDomain &m_kitchen;
    FloorDomain &m_floor;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    QString m_viewType = QStringLiteral("list");
    QString m_availability;
    double m_width = 1200;
    struct Section {
        QString areaName;
        QList<int> rows;
    };
    QList<Section> m_sections;
    quenmora::tables::TableLookups m_lookups;
    QList<Row> m_rows;
    ListLoadNotice *m_loadNotice;
    // The table being settled through the payment dialog, its order, and how many other unpaid
    // orders of it the server listed.
    struct Settling {
        QString tableId;
        QString tableCode;
        QString orderNumber;
        int othersUnpaid = 0;
    };
    std::optional<Settling> m_settling;
    QPointer<PosPaymentDialogModel> m_payment;
    bool m_paymentDone = false;
};
