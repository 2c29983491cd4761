#pragma once
// The delivery executives screen: the search and status chip over the controller's riders
// (positions of the shown rows), the header counts, refresh and export; the add and edit form
// with its dialling-code and status choices; the delete confirmation; a rider's orders.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/widgets/RestaurantSearchListModel.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

class ListLoadNotice;
class OrdersDomain;
class PeopleDomain;

class RestaurantDeliveryModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    // "All", "Available", "On Delivery" or "Inactive".
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY searchChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString totalChipText READ totalChipText NOTIFY listChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY listChanged)
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)
    // Set while a delete confirmation is shown; its outcome is told through deleteFinished.
    Q_PROPERTY(QString pendingDeleteId READ pendingDeleteId NOTIFY pendingDeleteChanged)
    // Add, update and delete: offered only to a user who may manage delivery executives.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionsChanged)

public:
    enum Role {
        RecordRole = Qt::UserRole + 1,
        NameRole,
        InitialRole,
        PhoneTextRole,
        OrderCountTextRole,
        BadgeTextRole,
        BadgeColorRole,
    };

    explicit RestaurantDeliveryModel(QObject *parent = nullptr);
    RestaurantDeliveryModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &label);
    bool loadingOnly() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString totalChipText() const;
    QString summaryText() const;
    QString footerShownText() const;
    QString footerTotalText() const;
    QString pendingDeleteId() const { return m_pendingDeleteId; }
    static inline const QString managePermission = QStringLiteral("Manage Delivery");
    bool canManage() const { return m_rights.allows(managePermission); }

    // The table from 768 logical pixels of width, the cards below.
    Q_INVOKABLE static bool useTable(qreal width) { return width >= 768; }
    // The dot of a status filter chip: its status colour, none for "All".
    Q_INVOKABLE static QString chipDotColor(const QString &chipLabel);
    // First show: the riders without filters, the dialling codes, and the orders the riders'
    // order lists are taken from.
    Q_INVOKABLE void open();
    // The refresh control: the riders searched and filtered by the server.
    Q_INVOKABLE void refresh();
    // The whole held list to the clipboard with its banner; returns the text (empty: nothing).
    Q_INVOKABLE QString exportCsv();
    Q_INVOKABLE QVariant executiveAt(int row) const;
    // The rider's orders as card maps: "number", "pillText", "pillColor", "total", "customer",
    // "phone", "items", "time".
    Q_INVOKABLE QVariantList orderCards(const QVariant &executive) const;
    // The orders modal's texts for the rider: "chip", "subtitle", "emptyTitle", "emptySubtitle".
    Q_INVOKABLE QVariantMap ordersHeading(const QVariant &executive) const;
    Q_INVOKABLE static QString deleteQuestion(const QVariant &executive);
    Q_INVOKABLE void askDelete(const QVariant &executive);
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void confirmDelete();
    QCoro::Task<bool> deletePending();
    int orderCount(int position) const;

Q_SIGNALS:
    void permissionsChanged();
    void pendingDeleteChanged();
    void deleteFinished(bool accepted);

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;
    bool passes(int sourceRow) const override;

private:
    OrdersDomain &m_orders;
    PeopleDomain &m_people;
    quenmora::views::ActionRights m_rights;
    ListLoadNotice *m_loadNotice;
    QString m_statusFilter = QStringLiteral("All");
    QString m_pendingDeleteId;
    QString m_pendingDeleteName;
};

// The add and edit form of a rider. save() checks the entries, awaits the controller and, when
// the server accepted and the form is still shown, shows its banner and asks to close.
class RestaurantDeliveryExecutiveForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY changed)
    Q_PROPERTY(QString phoneCode MEMBER m_phoneCode NOTIFY changed)
    Q_PROPERTY(QString status MEMBER m_status NOTIFY changed)
    Q_PROPERTY(QStringList codeChoices READ codeChoices NOTIFY changed)
    // Maps with "value" and "label".
    Q_PROPERTY(QVariantList statusChoices READ statusChoices NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit RestaurantDeliveryExecutiveForm(QObject *parent = nullptr);
    RestaurantDeliveryExecutiveForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return m_editingId.has_value(); }
    QString title() const;
    QString saveText() const;
    QStringList codeChoices() const;
    QVariantList statusChoices() const;
    // Sent, or accepted and closing: the save button takes no tap.
    bool saving() const { return m_submission.busy(); }

    Q_INVOKABLE void startAdd();
    Q_INVOKABLE void startEdit(const QVariant &executive);
    // The form is no longer shown: a save still running ends without its banner.
    Q_INVOKABLE void dismiss();
    // The first failing check's message, "" when the entries can be sent.
    Q_INVOKABLE QString check() const;
    Q_INVOKABLE void save();
    QCoro::Task<bool> submit();

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    PeopleDomain &m_people;
    quenmora::views::ActionRights m_rights;
    std::optional<QString> m_editingId;
    QString m_storedPhone;  // the edited rider's phone as the server holds it
    QString m_name, m_phone, m_phoneCode, m_status;
    quenmora::controller::FormSubmission m_submission;
    quint64 m_session = 0;
};
