/*
 * Presents the payments held by the money domain as a searchable list and copies the shown ones to
 * the clipboard as comma-separated text. Rows are positions into the domain's list, and the texts
 * of each row are made on demand by the payment rules. A changed list reindexes the rows; a
 * changed load state refreshes the notice, which has a say in both footer texts. Opening the
 * screen and reloading it start the same fetch, whose result comes back through those signals.
 */
#include "restaurant/views/payments/RestaurantPaymentsModel.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/payments/PaymentRules.h"

using namespace quenmora::payments;

RestaurantPaymentsModel::RestaurantPaymentsModel(QObject *parent)
    : RestaurantPaymentsModel(quenmora::views::appDomains(), parent)
{
}

RestaurantPaymentsModel::RestaurantPaymentsModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantSearchListModel(parent), m_money(domains.money),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the payments"), this))
{
    // Needs both the load's state and whether payments are held, so it is connected to the signals
    // of both.
    const auto showLoads = [this] { m_loadNotice->show(m_money.paymentsLoad(), !m_money.payments().isEmpty()); };
    // Connected ahead of showLoads, so the rows are already reindexed when the notice is refreshed
    // for the same change.
    connect(m_money.paymentsModel(), &RestaurantListModel::changed, this, &RestaurantPaymentsModel::reindex);
    connect(m_money.paymentsModel(), &RestaurantListModel::changed, this, showLoads);
    connect(&m_money, &MoneyDomain::isPaymentsLoadingChanged, this, &RestaurantPaymentsModel::listChanged);
    connect(&m_money, &MoneyDomain::paymentsLoadChanged, this, showLoads);
    // The counts of the header and footer follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantPaymentsModel::listChanged);
    // The domain may have loaded before this model was created, and no signal repeats that, so the
    // present state is read once here.
    showLoads();
    reindex();
}

int RestaurantPaymentsModel::sourceSize() const { return int(m_money.payments().size()); }

QStringList RestaurantPaymentsModel::searchTexts(int sourceRow) const
{
    // The source row is a position in the domain's full list, not a shown row.
    return paymentSearchTexts(m_money.payments().at(sourceRow));
}

QHash<int, QByteArray> RestaurantPaymentsModel::roleNames() const
{
    return {{SerialRole, "serial"},
            {AmountTextRole, "amountText"},
            {MethodLabelRole, "methodLabel"},
            {MethodColorRole, "methodColor"},
            {MethodIconRole, "methodIcon"},
            {TransactionCellRole, "transactionCell"},
            {TransactionChipRole, "transactionChip"},
            {OrderNumberRole, "orderNumber"},
            {DateTextRole, "dateText"},
            {CardDateTextRole, "cardDateText"},
            {TimeTextRole, "timeText"}};
}

QVariant RestaurantPaymentsModel::data(const QModelIndex &index, int role) const
{
    // The limit is the number of shown rows, which a search can make smaller than the domain's
    // list.
    if (!index.isValid() || index.row() >= count())
        return {};
    const RestaurantPayment &p = m_money.payments().at(sourceRow(index.row()));
    switch (role) {
    case SerialRole:
        // Numbers run downwards and depend on how many rows are shown: with 12 rows the first is
        // 12 and the last is 1, and a search that leaves 3 renumbers them 3, 2, 1.
        return count() - index.row();
    case AmountTextRole:
        return paymentAmountText(p.amount);
    case MethodLabelRole:
        return methodStyle(p.paymentMethod).label;
    case MethodColorRole:
        return methodStyle(p.paymentMethod).color;
    case MethodIconRole:
        return methodStyle(p.paymentMethod).icon;
    case TransactionCellRole:
        return transactionCell(p);
    case TransactionChipRole:
        return transactionChip(p);
    case OrderNumberRole:
        return p.orderNumber;
    case DateTextRole:
        return quenmora::dates::text(p.createdAt, quenmora::dates::Style::date);
    case CardDateTextRole:
        return quenmora::dates::text(p.createdAt, quenmora::dates::Style::dateComma);
    case TimeTextRole:
        return quenmora::dates::text(p.createdAt, quenmora::dates::Style::clock);
    default:
        return {};
    }
}

bool RestaurantPaymentsModel::loadingOnly() const
{
    // Differs from loading() once payments are held: during a reload that one is true and this one
    // false, so the list can stay visible.
    return m_money.isPaymentsLoading() && m_money.payments().isEmpty();
}

bool RestaurantPaymentsModel::loading() const { return m_money.isPaymentsLoading(); }

QString RestaurantPaymentsModel::footerShownText() const
{
    // Counts the rows left by the search, while footerTotalText counts every payment the domain
    // holds.
    return m_loadNotice->shownText(QStringLiteral("Showing ") + quenmora::counts::counted(count(), QStringLiteral("payment"), QStringLiteral("payments")));
}

QString RestaurantPaymentsModel::footerTotalText() const
{
    return m_loadNotice->countText(QStringLiteral("Total ") + quenmora::counts::counted(m_money.payments().size(), QStringLiteral("Record"), QStringLiteral("Records")));
}

void RestaurantPaymentsModel::open() { reload(); }

// The fetch runs detached, so this returns at once and the held payments stay readable meanwhile.
void RestaurantPaymentsModel::reload() { DomainBase::startDetached(m_money.fetchPaymentsApi(), "fetchPaymentsApi"); }

// Exports what the user sees: the rows that pass the search, in their shown order. With no rows
// the header line alone is copied, and the success message still appears. The text is also
// returned to the caller.
QString RestaurantPaymentsModel::exportCsv()
{
    QList<RestaurantPayment> shown;
    shown.reserve(count());
    // The shown rows are already positions in the domain's list, so they index it directly,
    // without sourceRow.
    for (int position : shownRows())
        shown.append(m_money.payments().at(position));
    const QString text = paymentsCsv(shown);
    RestaurantClipboard::setText(text);
    RestaurantSnackbar::success(QStringLiteral("Payments CSV copied to clipboard!"));
    return text;
}

// Gives what is needed to open the payment's order, or an empty map for a row out of range. A
// payment without an order id passes on null under "orderId", so the key is present for every
// valid row. The amount is that of this payment.
QVariantMap RestaurantPaymentsModel::orderArgs(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const RestaurantPayment &p = m_money.payments().at(sourceRow(row));
    return {{QStringLiteral("orderId"), p.orderId ? QVariant::fromValue(*p.orderId) : QVariant::fromValue(nullptr)},
            {QStringLiteral("amount"), p.amount},
            {QStringLiteral("orderNumber"), p.orderNumber}};
}
