#pragma once
// The customers screen: the list filtered as typed (positions in the controller's list), its
// counts, reload, export and delete; the add and edit form; a customer's order history; and the
// import of a comma-separated file.
#include "restaurant/controllers/common/WriteGate.h"
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/customers/CustomerRules.h"
#include "restaurant/widgets/RestaurantSearchListModel.h"

class ListLoadNotice;
class PeopleDomain;

class RestaurantCustomersModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY listChanged)
    // The header's count: "Not loaded" while the list never loaded.
    Q_PROPERTY(QString loadedCountText READ loadedCountText NOTIFY listChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY listChanged)
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)
    // Add and import, update, delete: each offered only to a user with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    enum Role {
        RecordRole = Qt::UserRole + 1,
        NameRole,
        EmailRole,      // as stored
        EmailCellRole,  // "—" when empty
        PhoneRole,
        PhoneCellRole,
        OrdersRole,
        SpendTextRole,
        InitialRole,
    };

    explicit RestaurantCustomersModel(QObject *parent = nullptr);
    RestaurantCustomersModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int loadedCount() const;
    QString loadedCountText() const;
    bool loadingOnly() const;
    bool refreshing() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString footerShownText() const;
    QString footerTotalText() const;

    // The table from 600 logical pixels of width, the cards below.
    Q_INVOKABLE static bool useTable(qreal width) { return width >= 600; }
    // First show: the directory without a search.
    Q_INVOKABLE void open();
    // The refresh control: the directory searched by the query; nothing while a load runs.
    Q_INVOKABLE void refresh();
    // Copies the shown customers to the clipboard as comma-separated text, with its banner.
    Q_INVOKABLE QString exportCsv();
    Q_INVOKABLE QVariant customerAt(int row) const;
    // "Are you sure you want to delete "<name>"? This action cannot be undone."
    Q_INVOKABLE static QString deleteQuestion(const QVariant &customer);
    Q_INVOKABLE void deleteCustomer(const QVariant &customer);

    static inline const QString createPermission = QStringLiteral("Create Customer");
    static inline const QString updatePermission = QStringLiteral("Update Customer");
    static inline const QString deletePermission = QStringLiteral("Delete Customer");
    bool canCreate() const { return m_rights.allows(createPermission); }
    bool canUpdate() const { return m_rights.allows(updatePermission); }
    bool canDelete() const { return m_rights.allows(deletePermission); }

Q_SIGNALS:
    void permissionsChanged();

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;
    // The search text lower-cased, not trimmed.
    QString keyOf(const QString &text) const override { return text.toLower(); }

private:
    PeopleDomain &m_people;
    quenmora::views::ActionRights m_rights;
    ListLoadNotice *m_loadNotice;
};

// The add and edit form. save() checks the entries and, when they pass, sends them; the dialog
// closes (closeRequested) once the server has them, and otherwise keeps what was typed.
class RestaurantCustomerForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY changed)
    // Sent, or sent and closing: the save button takes no tap.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit RestaurantCustomerForm(QObject *parent = nullptr);
    RestaurantCustomerForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return m_editing.has_value(); }
    QString title() const;
    QString saveText() const;

    Q_INVOKABLE void startAdd();
    Q_INVOKABLE void startEdit(const QVariant &customer);
    // The add form's check: "Name and phone are required", or "" when the entries can be sent.
    Q_INVOKABLE QString check() const;
    Q_INVOKABLE void save();
    // The save itself: false when refused by the check or the server.
    QCoro::Task<bool> submit();
    bool saving() const { return m_submission.busy(); }

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    PeopleDomain &m_people;
    quenmora::views::ActionRights m_rights;
    std::optional<RestaurantCustomer> m_editing;
    QString m_name, m_phone, m_email, m_address;
    quenmora::controller::FormSubmission m_submission;  // one save per opening
};

// A customer's profile and order history: the figures from the record, the orders the server
// lists (else those inside the record). Answers that arrive after finish() are dropped.
class RestaurantCustomerHistory : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QString idText READ idText NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString totalOrdersText READ totalOrdersText NOTIFY changed)
    Q_PROPERTY(QString totalSpentText READ totalSpentText NOTIFY changed)
    Q_PROPERTY(QString averageText READ averageText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum Role { NumberRole = Qt::UserRole + 1, DateRole, AmountRole, TagsRole };

    explicit RestaurantCustomerHistory(QObject *parent = nullptr);
    RestaurantCustomerHistory(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString name() const { return m_customer.name; }
    QString initial() const;
    QString idText() const { return QStringLiteral("ID #") + m_customer.id; }
    QString phone() const { return m_customer.phone; }
    QString email() const { return m_customer.email; }
    QString address() const { return m_customer.address; }
    QString totalOrdersText() const { return QString::number(m_customer.totalOrders); }
    QString totalSpentText() const;
    QString averageText() const;
    bool loading() const { return m_loading; }
    QString loadingText() const;
    int count() const { return int(m_orders.size()); }

    Q_INVOKABLE void start(const QVariant &customer);
    QCoro::Task<> load(RestaurantCustomer customer);
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void changed();

private:
    PeopleDomain &m_people;
    RestaurantCustomer m_customer;
    QList<CustomerOrder> m_orders;
    bool m_loading = false;
    quint64 m_session = 0;
};

// The import dialog: a comma-separated file picked and read, then its rows created as customers,
// each refused row reported with its reason.
class RestaurantCustomerImport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(QString fileError READ fileError NOTIFY changed)
    Q_PROPERTY(bool canImport READ canImport NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(QStringList refusals READ refusals NOTIFY changed)

public:
    explicit RestaurantCustomerImport(QObject *parent = nullptr);
    RestaurantCustomerImport(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString fileName() const { return m_fileName; }
    int rowCount() const { return int(m_file.rows.size()); }
    QString fileError() const { return m_file.error; }
    // Once per file read: a finished import leaves the result to read.
    bool canImport() const { return !m_running && m_resultText.isEmpty() && !m_file.rows.isEmpty() && m_file.error.isEmpty(); }
    bool running() const { return m_running; }
    QString resultText() const { return m_resultText; }
    QStringList refusals() const { return m_refusals; }

    // A fresh dialog.
    Q_INVOKABLE void reset();
    // Asks the platform for a file and reads it.
    Q_INVOKABLE void pickFile();
    // Reads the file at path (at most 2 MB of text).
    Q_INVOKABLE void readFile(const QString &path);
    void readText(const QString &text, const QString &fileName);
    Q_INVOKABLE void startImport();
    QCoro::Task<> runImport();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> pick();
    PeopleDomain &m_people;
    QString m_fileName;
    quenmora::customers::ImportFile m_file;
    bool m_running = false;
    QString m_resultText;
    QStringList m_refusals;
};
