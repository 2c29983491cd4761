#pragma once
// The expenses screen: its filters over the controller's loaded vouchers, the header totals,
// the rows the list shows (positions in the loaded list), refresh, export and delete; and the
// add and edit voucher form.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/expenses/ExpenseRules.h"

#include "restaurant/widgets/RestaurantSearchListModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class MoneyDomain;

class ListLoadNotice;
class RestaurantExpensesModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedStatus READ selectedStatus WRITE setSelectedStatus NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedMethod READ selectedMethod WRITE setSelectedMethod NOTIFY filtersChanged)
    Q_PROPERTY(bool showFilters READ showFilters WRITE setShowFilters NOTIFY filtersChanged)
    Q_PROPERTY(int activeFiltersCount READ activeFiltersCount NOTIFY filtersChanged)
    // "Filter" or "Hide Filter", and the number of filters in force: "Filter (2)".
    Q_PROPERTY(QString filterButtonText READ filterButtonText NOTIFY filtersChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY listChanged)
    Q_PROPERTY(QStringList methodFilters READ methodFilters CONSTANT)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY listChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY listChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(QString paidText READ paidText NOTIFY listChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY listChanged)
    Q_PROPERTY(QString footerCountText READ footerCountText NOTIFY listChanged)
    Q_PROPERTY(QString footerTotalText READ footerTotalText NOTIFY listChanged)
    // Add, edit, delete and pay: offered only to a user who may manage expenses.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role {
        RecordRole = Qt::UserRole + 1,
        PositionRole,
        TitleRole,
        CategoryRole,
        AmountTextRole,
        DateTextRole,
        IsPaidRole,
        BadgeTextRole,
        PaymentDateTextRole,
        DueDateTextRole,
        DueDateAlertRole,
        MethodTextRole,
        MethodIconRole,
        PaidToRole,
    };

    explicit RestaurantExpensesModel(QObject *parent = nullptr);
    // Tests pass their own controller; the screen finds the run's one.
    RestaurantExpensesModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selectedCategory() const { return m_filter.category; }
    void setSelectedCategory(const QString &v);
    QString selectedStatus() const { return m_filter.status; }
    void setSelectedStatus(const QString &v);
    QString selectedMethod() const { return m_filter.method; }
    void setSelectedMethod(const QString &v);
    bool showFilters() const { return m_showFilters; }
    void setShowFilters(bool v);
    int activeFiltersCount() const { return m_filter.activeCount(); }
    QString filterButtonText() const;
    QStringList categories() const;
    QStringList methodFilters() const;
    bool loadingOnly() const;
    bool refreshing() const;
    QString totalText() const;
    QString countText() const;
    QString paidText() const;
    QString pendingText() const;
    QString footerCountText() const;
    QString footerTotalText() const;
    bool canManage() const { return m_rights.allows(managePermission); }
    static inline const QString &managePermission = quenmora::permissions::manageExpenses;

    // "All Methods" for "All", every other method as itself.
    Q_INVOKABLE static QString methodFilterText(const QString &value);
    // The opening loads: expenses without filters, categories without search, payment methods.
    Q_INVOKABLE void open();
    // Reloads the expenses with the search text (none when empty).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void resetFilters();
    // Copies the whole loaded list to the clipboard; returns the text copied (empty: nothing).
    Q_INVOKABLE QString exportList();
    // The record of a shown row.
    Q_INVOKABLE QVariant expenseAt(int row) const;
    // The details view of a voucher: maps with "label", "value" and "kind" ("text", "amount",
    // "badge", "muted" or "link"), the rows that apply in order.
    Q_INVOKABLE QVariantList detailRows(const QVariant &expense) const;
    // Deletes a voucher (a record from expenseAt); deleteFinished tells whether the server accepted.
    Q_INVOKABLE void deleteExpense(const QVariant &expense);
    Q_INVOKABLE static QString deleteQuestion(const QVariant &expense);
    QCoro::Task<bool> deleteExpenseAt(int row);
    // "Pay" on an outstanding voucher: settled on the server first, then in the held list.
    Q_INVOKABLE void markPaid(const QVariant &expense);

Q_SIGNALS:
    void filtersChanged();
    void permissionsChanged();
    void deleteFinished(bool accepted);
    void markPaidFinished(bool accepted);

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;
    bool passes(int sourceRow) const override;

private:
    MoneyDomain &m_money;
    quenmora::views::ActionRights m_rights;
    quenmora::expenses::ExpenseFilter m_filter;
    bool m_showFilters = false;
    ListLoadNotice *m_loadNotice;
};

// The add and edit voucher form. Entries are fixed when the form starts; save() checks them,
// hands them to the controller and tells through finished() whether the server accepted.
class RestaurantExpenseForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString amount MEMBER m_amount NOTIFY changed)
    Q_PROPERTY(QString paidTo MEMBER m_paidTo NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString method MEMBER m_method NOTIFY changed)
    Q_PROPERTY(QString status MEMBER m_status NOTIFY changed)
    Q_PROPERTY(QDateTime expenseDate MEMBER m_expenseDate NOTIFY changed)
    Q_PROPERTY(QDateTime paymentDate MEMBER m_paymentDate NOTIFY changed)
    Q_PROPERTY(QDateTime dueDate MEMBER m_dueDate NOTIFY changed)
    Q_PROPERTY(QStringList categoryChoices READ categoryChoices NOTIFY changed)
    Q_PROPERTY(QStringList methodChoices READ methodChoices NOTIFY changed)
    Q_PROPERTY(QStringList statusChoices READ statusChoices NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit RestaurantExpenseForm(QObject *parent = nullptr);
    RestaurantExpenseForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return m_editing.has_value(); }
    QStringList categoryChoices() const { return m_categoryChoices; }
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    QStringList methodChoices() const;
    QStringList statusChoices() const;
    // Sending, or sent and closing: the save button takes no tap.
    bool saving() const { return m_submission.busy(); }

    // A fresh add form; now is the expense and payment date.
    Q_INVOKABLE void startAdd(const QDateTime &now = QDateTime::currentDateTime());
    // The edit form of a voucher (a RestaurantExpense record).
    Q_INVOKABLE void startEdit(const QVariant &expense);
    // "dd/MM/yy", or "--" for an empty date.
    Q_INVOKABLE static QString dateTileText(const QDateTime &dt);
    // The first failing check's message, "" when the entries can be sent.
    Q_INVOKABLE QString check() const;
    // Checks (a failure shows its banner and sends nothing), then adds or updates.
    Q_INVOKABLE void save();
    QCoro::Task<bool> submit();

Q_SIGNALS:
    void changed();
    void finished(bool accepted);

private:
    // The category id to send, or none when the chosen category is unknown.
    std::optional<quenmora::expenses::Json> categoryId() const;
    // Takes the choices from the categories now held, keeping the user's pick while it is among
    // them, else the default.
    void refreshCategoryChoices();
    MoneyDomain &m_money;
    quenmora::views::ActionRights m_rights;
    std::optional<QString> m_editing;  // the voucher's id
    std::optional<qint64> m_editingCategoryId;
    QString m_editingCategoryName;
    QString m_editingMethod;  // the method as the voucher holds it
    QString m_title, m_amount, m_paidTo, m_description, m_category, m_method, m_status;
    QDateTime m_expenseDate, m_paymentDate, m_dueDate;
    QStringList m_categoryChoices;
    bool m_categoryPicked = false;  // the user chose the category
    quenmora::controller::FormSubmission m_submission;
};
