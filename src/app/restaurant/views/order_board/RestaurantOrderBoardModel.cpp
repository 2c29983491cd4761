/*
 * Runs the pickup board from two in-memory token lists, filled with samples at construction. New
 * orders join the end of the preparing list, and marking one ready moves the oldest to the front
 * of the ready list. The stored lists stay unfiltered: the tile lists and counts apply the current
 * filter when read, so a change to a list or the filter only has to emit boardChanged. A
 * one-second timer refreshes the stored time separately, so a tick does not make the tiles reload.
 */
#include "restaurant/views/order_board/RestaurantOrderBoardModel.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtCore/QLocale>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::order_board {

QList<Token> samplePreparing()
{
    // Values follow Token's field order, so a field added in the middle of the struct shifts them.
    // Takeaway tokens have no table, and the last two fields stay empty until the order is ready.
    return {{QStringLiteral("104"), QStringLiteral("ORD-104"), QStringLiteral("Dine In"), QStringLiteral("Table T-02"), QStringLiteral("3m ago"), 3, {}, {}},
            {QStringLiteral("107"), QStringLiteral("ORD-107"), QStringLiteral("Takeaway"), std::nullopt, QStringLiteral("5m ago"), 2, {}, {}},
            {QStringLiteral("108"), QStringLiteral("ORD-108"), QStringLiteral("Dine In"), QStringLiteral("Table T-09"), QStringLiteral("8m ago"), 4, {}, {}},
            {QStringLiteral("111"), QStringLiteral("ORD-111"), QStringLiteral("Takeaway"), std::nullopt, QStringLiteral("1m ago"), 1, {}, {}},
            {QStringLiteral("112"), QStringLiteral("ORD-112"), QStringLiteral("Dine In"), QStringLiteral("Table T-05"), QStringLiteral("just now"), 5, {}, {}}};
}

QList<Token> sampleReady()
{
    return {{QStringLiteral("99"), QStringLiteral("ORD-099"), QStringLiteral("Dine In"), QStringLiteral("Table T-01"), {}, 0, QStringLiteral("Counter 1"), QStringLiteral("1m ago")},
            {QStringLiteral("101"), QStringLiteral("ORD-101"), QStringLiteral("Takeaway"), std::nullopt, {}, 0, QStringLiteral("Pickup Station A"), QStringLiteral("2m ago")},
            {QStringLiteral("102"), QStringLiteral("ORD-102"), QStringLiteral("Dine In"), QStringLiteral("Table T-07"), {}, 0, QStringLiteral("Counter 2"), QStringLiteral("4m ago")}};
}

// The number comes from the list length: with the five samples, n is 5, giving token 118 and, as 5
// is odd, "Takeaway". The next, n = 6, gives token 119 for dine in.
Token newSimulatedOrder(int n)
{
    Token t;
    t.token = QString::number(113 + n);
    t.orderNumber = orders::prefixedOrderNumber(t.token);
    if (n % 2 == 1) {
        t.type = QStringLiteral("Takeaway");
    } else {
        t.type = QStringLiteral("Dine In");
        // n is even here, so n % 8 + 1 is 1, 3, 5 or 7, a single digit that fits after the "T-0";
        // n = 6 gives "Table T-07".
        t.table = QStringLiteral("Table T-0") + QString::number(n % 8 + 1);
    }
    t.time = QStringLiteral("just now");
    t.itemsCount = 2;
    return t;
}

QList<Token> filtered(const QList<Token> &tokens, const QString &filter)
{
    // Any other text must equal the type exactly, including case, so an unknown filter gives an
    // empty list.
    if (filter == QLatin1String("ALL"))
        return tokens;
    QList<Token> out;
    for (const Token &t : tokens) {
        if (t.type == filter)
            out.append(t);
    }
    return out;
}

QString badgeText(const Token &token, bool ready)
{
    // Token 107 has no table, so its preparing badge reads "Takeaway". A table that is set but
    // empty stays empty, while an empty counter falls back to the type.
    QString text = ready ? (token.counter.isEmpty() ? token.type : token.counter) : token.table.value_or(token.type);
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString clockText(const QDateTime &now)
{
    return quenmora::dates::text(now, quenmora::dates::Style::clockSeconds);
}

QString dateText(const QDateTime &now)
{
    return quenmora::dates::text(now, quenmora::dates::Style::fullDay);
}

}  // namespace quenmora::order_board

using namespace quenmora::order_board;

namespace {
QVariantList tokenList(const QList<Token> &tokens, bool ready)
{
    QVariantList out;
    for (const Token &t : tokens)
        out.append(QVariantMap{{QStringLiteral("token"), t.token}, {QStringLiteral("badge"), badgeText(t, ready)}});
    return out;
}
}  // namespace

RestaurantOrderBoardModel::RestaurantOrderBoardModel(QObject *parent)
    : QObject(parent), m_preparing(samplePreparing()), m_ready(sampleReady()), m_now(quenmora::Clock::now()),
      m_notice(new CompactToast(this))
{
    // The time was already set in the initialiser list, so the clock has a value before the first
    // tick a second later. The notice has this object as parent and is deleted with it.
    connect(&m_clock, &QTimer::timeout, this, &RestaurantOrderBoardModel::tick);
    m_clock.start(1000);
}

void RestaurantOrderBoardModel::setFilter(const QString &filter)
{
    // An unchanged value emits nothing, which spares the tiles a rebuild and keeps a two-way
    // binding from looping.
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT boardChanged();
}

void RestaurantOrderBoardModel::setChime(bool on)
{
    if (on == m_chime)
        return;
    m_chime = on;
    Q_EMIT boardChanged();
}

QVariantList RestaurantOrderBoardModel::preparingVariant() const
{
    return tokenList(filtered(m_preparing, m_filter), false);
}

QVariantList RestaurantOrderBoardModel::readyVariant() const
{
    return tokenList(filtered(m_ready, m_filter), true);
}

QString RestaurantOrderBoardModel::preparingCount() const
{
    // Counts what the filter shows: the samples give "5 COOKING" under "ALL" and "3 COOKING" under
    // "Dine In".
    return QStringLiteral("%1 COOKING").arg(filtered(m_preparing, m_filter).size());
}

QString RestaurantOrderBoardModel::readyCount() const
{
    return QStringLiteral("%1 READY").arg(filtered(m_ready, m_filter).size());
}

void RestaurantOrderBoardModel::addNewOrder()
{
    m_preparing.append(newSimulatedOrder(int(m_preparing.size())));
    Q_EMIT boardChanged();
}

void RestaurantOrderBoardModel::markReady()
{
    // takeFirst needs a non-empty list.
    if (m_preparing.isEmpty())
        return;
    // Takes the front of the whole list, even if the filter is hiding that token.
    Token t = m_preparing.takeFirst();
    t.counter = QStringLiteral("Counter 1");
    t.readyTime = QStringLiteral("just now");
    // The preparing fields are emptied so that the record has the same shape as the ready samples.
    t.time.clear();
    t.itemsCount = 0;
    m_ready.prepend(t);
    Q_EMIT boardChanged();
    m_notice->replace(QStringLiteral("Token #") + t.token + QStringLiteral(" is now ready for collection"),
                      QColor(theme::emerald500), QStringLiteral("checkCircle"));
}

void RestaurantOrderBoardModel::tick()
{
    // Clock and date are both formatted from this one stored moment, so they agree across
    // midnight.
    m_now = quenmora::Clock::now();
    Q_EMIT clockChanged();
}
