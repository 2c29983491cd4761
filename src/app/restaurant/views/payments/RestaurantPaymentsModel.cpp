#include "restaurant/views/payments/RestaurantPaymentsModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/payments/PaymentRules.h"
#include "restaurant/views/pos/PosControllerAccess.h"

using namespace quenmora::payments;

RestaurantPaymentsModel::RestaurantPaymentsModel(QObject *parent)
    : RestaurantPaymentsModel(&quenmora::pos::controller(), parent)
{
}

RestaurantPaymentsModel::RestaurantPaymentsModel(RestaurantController *controller, QObject *parent)
    : QAbstractListModel(parent), m_controller(controller)
{
    connect(c().paymentsModel(), &RestaurantListModel::changed, this, &RestaurantPaymentsModel::rebuild);
    connect(m_controller, &RestaurantController::isPaymentsLoadingChanged, this, &RestaurantPaymentsModel::listChanged);
    connect(m_controller, &RestaurantController::paymentsLoadErrorChanged, this, &RestaurantPaymentsModel::listChanged);
    rebuild();
}

void RestaurantPaymentsModel::rebuild()
{
    const QList<RestaurantPayment> &list = c().payments().items();
    QList<int> rows;
    for (int i = 0; i < list.size(); ++i) {
        if (paymentMatches(list.at(i), m_key))
            rows.append(i);
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT listChanged();
}

int RestaurantPaymentsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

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
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RestaurantPayment &p = c().payments().at(m_rows.at(index.row()));
    switch (role) {
    case SerialRole:
        return int(m_rows.size()) - index.row();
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
        return usDate(p.createdAt, QStringLiteral("dd MMM yyyy"));
    case CardDateTextRole:
        return usDate(p.createdAt, QStringLiteral("dd MMM, yyyy"));
    case TimeTextRole:
        return usDate(p.createdAt, QStringLiteral("hh:mm AP"));
    default:
        return {};
    }
}

void RestaurantPaymentsModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    const QString key = text.trimmed().toLower();
    const bool keyChanged = key != m_key;
    m_key = key;
    Q_EMIT searchChanged();
    if (keyChanged)
        rebuild();
}

bool RestaurantPaymentsModel::loadingOnly() const { return c().isPaymentsLoading() && c().payments().isEmpty(); }

bool RestaurantPaymentsModel::loading() const { return c().isPaymentsLoading(); }

QString RestaurantPaymentsModel::loadError() const
{
    return c().payments().isEmpty() && !c().isPaymentsLoading() ? c().paymentsLoadError() : QString();
}

QString RestaurantPaymentsModel::footerShownText() const
{
    return QStringLiteral("Showing %1 payments").arg(m_rows.size());
}

QString RestaurantPaymentsModel::footerTotalText() const
{
    return QStringLiteral("Total %1 Records").arg(c().payments().size());
}

void RestaurantPaymentsModel::open() { reload(); }

void RestaurantPaymentsModel::reload() { quenmora::pos::detach(c().money().fetchPaymentsApi(), "fetchPaymentsApi"); }

QString RestaurantPaymentsModel::exportCsv()
{
    QList<RestaurantPayment> shown;
    shown.reserve(m_rows.size());
    for (int position : m_rows)
        shown.append(c().payments().at(position));
    const QString text = paymentsCsv(shown);
    RestaurantClipboard::setText(text);
    RestaurantSnackbar::success(QStringLiteral("Payments CSV copied to clipboard!"));
    return text;
}

QVariantMap RestaurantPaymentsModel::orderArgs(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const RestaurantPayment &p = c().payments().at(m_rows.at(row));
    return {{QStringLiteral("orderId"), p.orderId ? QVariant::fromValue(*p.orderId) : QVariant::fromValue(nullptr)},
            {QStringLiteral("amount"), p.amount},
            {QStringLiteral("orderNumber"), p.orderNumber}};
}
