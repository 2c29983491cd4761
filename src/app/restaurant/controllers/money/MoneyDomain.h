#pragma once
// Money: expenses with their categories and payment methods, the payment list and the due
// payments of the active branch. Settling an order's payment (money/OrderPayment.cpp) stays with
// the controller: it closes the order, frees its table and drops its tickets; it records the
// payment here (paymentRecorded()).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <optional>

struct RestaurantExpense;
struct RestaurantExpenseCategoryRecord;
struct RestaurantPayment;
struct RestaurantDuePaymentRecord;

class MoneyDomain : public DomainBase {
    Q_OBJECT

public:
    // The id of the branch the session works in, when there is one (the due payments keep that
    // branch's records). Read when an answer arrives.
    using BranchId = std::function<std::optional<qint64>()>;

    explicit MoneyDomain(BranchId currentBranchId = {}, Answers answers = {}, QObject *parent = nullptr);
    void setCurrentBranchId(BranchId currentBranchId) { m_currentBranchId = std::move(currentBranchId); }
    ~MoneyDomain() override;

    QM_LIST(RestaurantExpense, expenses);
    QM_OBSERVABLE(bool, isExpensesLoading, setIsExpensesLoading) = false;
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, expensesLoad, setExpensesLoad);
    QM_JSON(expensesMeta, setExpensesMeta);
    QM_OBSERVABLE(bool, isExpenseCategoriesLoading, setIsExpenseCategoriesLoading) = false;
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, expenseCategoriesLoad, setExpenseCategoriesLoad);
    // Maps with "id" and "name".
    QM_OBSERVABLE(QVariantList, expensePaymentMethods, setExpensePaymentMethods);
    QM_LIST(RestaurantPayment, payments);
    QM_OBSERVABLE(bool, isPaymentsLoading, setIsPaymentsLoading) = false;
    // How the ledger's loads went (a failed load keeps the ledger).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, paymentsLoad, setPaymentsLoad);
    QM_LIST(RestaurantExpenseCategoryRecord, expenseCategories);
    QM_LIST(RestaurantDuePaymentRecord, duePayments);
    QM_OBSERVABLE(bool, isDuePaymentsLoading, setIsDuePaymentsLoading) = false;
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, duePaymentsLoad, setDuePaymentsLoad);

public:
    // ---- Expenses (money/Expenses.cpp) ----
    // Expenses, their categories and payment methods: "success" is the success key.
    // categoryId: a JSON integer, or the id's text when it is not a whole number.
    QCoro::Task<> fetchExpensesApi(std::optional<QString> startDate = std::nullopt,
                                   std::optional<QString> endDate = std::nullopt,
                                   std::optional<QString> search = std::nullopt);
    QCoro::Task<bool> addExpenseApi(QString title, Json categoryId, double amount, QDateTime expenseDate,
                                    QString paymentStatus, QDateTime paymentDate,
                                    std::optional<QDateTime> dueDate, QString paymentMethod,
                                    std::optional<QString> description);
    QCoro::Task<bool> updateExpenseApi(QString expenseId, QString title, std::optional<Json> categoryId,
                                       double amount, QDateTime expenseDate, QString paymentStatus,
                                       std::optional<QDateTime> paymentDate, std::optional<QDateTime> dueDate,
                                       QString paymentMethod, std::optional<QString> description);
    QCoro::Task<bool> deleteExpenseApi(QString expenseId, QString title);
    QCoro::Task<> fetchExpenseCategoriesApi(std::optional<QString> search = std::nullopt);
    QCoro::Task<bool> addExpenseCategoryApi(QString name, std::optional<QString> description = std::nullopt);
    QCoro::Task<bool> updateExpenseCategoryApi(QString categoryId, QString name,
                                               std::optional<QString> description = std::nullopt);
    QCoro::Task<bool> deleteExpenseCategoryApi(QString categoryId, QString name);
    QCoro::Task<> fetchExpensePaymentMethodsApi();

    // ---- Payments (money/Payments.cpp) ----
    // The payment list; a call while a load runs is dropped. A failure keeps the list and is
    // recorded in paymentsLoad; reportFailure shows it in the error banner too.
    QCoro::Task<> fetchPaymentsApi(bool reportFailure = true);
    // A payment was settled (the orders domain's hook): listed at once and, when it names a
    // server order, the list is read again from the server, without banners; a load running
    // meanwhile is followed by another, so the list that stays was read after the payment.
    void paymentRecorded(const RestaurantPayment &payment);

    // ---- Due payments (money/DuePayments.cpp) ----
    // Due payments of the active branch; a call while a load runs is dropped.
    QCoro::Task<> fetchDuePaymentsApi();
    // Sum of the due amounts of the records not paid.
    Q_PROPERTY(double totalDueAmount READ totalDueAmount NOTIFY totalDueAmountChanged)
    double totalDueAmount() const;
    Q_SIGNAL void totalDueAmountChanged();

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    BranchId m_currentBranchId;
    // A payment was recorded while a payments load ran: another load follows it.
    bool m_paymentsReloadPending = false;
};
