#pragma once
// The expense report: the expense vouchers of a period from the report's own rows, narrowed by
// category and search text, with the gross, outstanding and paid totals, the category groups,
// and three tabs (outstanding payments, category summary, all expenses).
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

struct ExpenseCategorySummaryItem {
    QString categoryName;
    qint64 count = 0;
    double totalAmount = 0;
    double share = 0;  // of the gross total, 0 to 1
    QString color;
    // The share in percent with one decimal: "33.3".
    QString percentText() const;
};

class MoneyDomain;

class RestaurantExpenseReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(bool medium READ medium NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString activeTab READ activeTab NOTIFY contentChanged)
    Q_PROPERTY(QString grossText READ grossText NOTIFY contentChanged)
    Q_PROPERTY(QString outstandingText READ outstandingText NOTIFY contentChanged)
    Q_PROPERTY(QString pendingVouchersText READ pendingVouchersText NOTIFY contentChanged)
    Q_PROPERTY(QString paidText READ paidText NOTIFY contentChanged)
    Q_PROPERTY(QString categoriesText READ categoriesText NOTIFY contentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY contentChanged)
    Q_PROPERTY(int summaryCount READ summaryCount NOTIFY contentChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY contentChanged)
    // The tabs' count badges: empty (no badge) while the report shows no figures, a failed load's
    // included: a report that did not load counts nothing.
    Q_PROPERTY(QString pendingCountText READ pendingCountText NOTIFY countsChanged)
    Q_PROPERTY(QString summaryCountText READ summaryCountText NOTIFY countsChanged)
    Q_PROPERTY(QString filteredCountText READ filteredCountText NOTIFY countsChanged)
    Q_PROPERTY(QStringList categoryOptions READ categoryOptions NOTIFY contentChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY contentChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY contentChanged)
    Q_PROPERTY(QString footerAmountText READ footerAmountText NOTIFY contentChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY contentChanged)
    // "Pay" is offered only to a user who may manage expenses.
    Q_PROPERTY(bool canSettle READ canSettle NOTIFY permissionsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY contentChanged)

public:
    explicit RestaurantExpenseReportModel(QObject *parent = nullptr);
    RestaurantExpenseReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RowPositionsModel *rows() const { return m_rows; }
    bool wide() const { return availableWidth() >= 960; }
    bool medium() const { return availableWidth() >= 600; }
    QString periodLine() const;
    QString activeTab() const { return m_tab; }
    const QList<RestaurantExpense> &sourceRows() const { return m_source; }
    const QList<qsizetype> &filtered() const { return m_filtered; }
    const QList<qsizetype> &pending() const { return m_pending; }
    const QList<ExpenseCategorySummaryItem> &summaryItems() const { return m_groups; }
    double grossTotal() const { return m_gross; }
    double outstandingTotal() const { return m_outstanding; }
    double paidTotal() const { return m_paid; }
    QString grossText() const;
    QString outstandingText() const;
    QString pendingVouchersText() const;
    QString paidText() const;
    QString categoriesText() const;
    int pendingCount() const { return int(m_pending.size()); }
    int summaryCount() const { return int(m_groups.size()); }
    int filteredCount() const { return int(m_filtered.size()); }
    QString pendingCountText() const { return tabCountText(pendingCount()); }
    QString summaryCountText() const { return tabCountText(summaryCount()); }
    QString filteredCountText() const { return tabCountText(filteredCount()); }
    QStringList categoryOptions() const { return m_categoryOptions; }
    int categoryIndex() const;
    QString footerText() const;
    QString footerAmountText() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyIcon() const;

    // The category colour and the payment-mode icon.
    static QString categoryColor(const QString &categoryName);
    static QString paymentModeIcon(const QString &method);
    // A pending voucher is due on its due date, else seven days after its date; overdue once
    // that moment has passed.
    static QDateTime dueDate(const RestaurantExpense &e);
    static bool isOverdue(const RestaurantExpense &e, const QDateTime &now);

    bool canSettle() const { return m_rights.allows(quenmora::permissions::manageExpenses); }

    // A tab tap: "outstandingPaymentReport", "expenseSummaryReport" or "allExpensesReport".
    Q_INVOKABLE void chooseTab(const QString &key);
    Q_INVOKABLE void chooseCategory(const QString &category);
    // "Pay" on the outstanding row at this place asks first: {id, title, question, needsMethod,
    // methods}; needsMethod when the voucher holds no payment method, so that one is chosen
    // from methods. An empty map when the row is not an outstanding voucher with a server id.
    Q_INVOKABLE QVariantMap settleQuestion(int index) const;
    // The answer "Mark Paid": the outstanding voucher with that id is saved as paid on the server
    // with its own method, else the chosen one (a form label, sent in its wire form), and the
    // report loads again once it is. Without a method to send nothing is sent and the banner
    // says so.
    Q_INVOKABLE void settle(const QString &voucherId, const QString &methodLabel = QString());

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString exportPeriodText() const override;
    QString csvText() const override;
    QString exportedText() const override;

Q_SIGNALS:
    void countsChanged();

protected:
    void periodWasChanged() override { refilter(); }
    // The shown rows, the totals and the groups follow the filters.
    void refilter() override;

private:
    // A new answer: the rows and the options are made again, then filtered.
    void rebuild();
    void showTab();
    bool passes(qsizetype i, const std::optional<quenmora::reports::PeriodTest> &period) const;
    QVariantMap rowFields(qsizetype i) const;
    QString tabCountText(int count) const;
    QCoro::Task<> settleVoucher(RestaurantExpense voucher, QString method);

    QString m_tab = QStringLiteral("allExpensesReport");
    QString m_category = QStringLiteral("All Categories");
    QList<RestaurantExpense> m_source;
    QList<std::optional<qint64>> m_instants;  // of each expense's date, worked out as it loads
    QList<qsizetype> m_filtered;
    QList<qsizetype> m_pending;
    QList<ExpenseCategorySummaryItem> m_groups;
    QStringList m_categoryOptions;
    double m_gross = 0;
    double m_outstanding = 0;
    double m_paid = 0;
    RowPositionsModel *m_rows;
    MoneyDomain &m_money;
};
