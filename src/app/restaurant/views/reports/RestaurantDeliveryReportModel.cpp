/*
 * Turns the delivery report's answer into one line per platform, with summary cards, a platform
 * filter and a CSV table. The reports domain's change signal runs rebuild, which parses the rows
 * into m_lines and hands over to refilter; choosing a platform runs refilter alone. refilter picks
 * the positions of the matching lines, sums their figures into m_figures and announces the change.
 * Rows, cards and export read that same selection, so they agree with each other. The filter's
 * options come from the catalogue domain, which fetch also asks to load.
 */
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::reports;
using quenmora::wire::Json;
using quenmora::wire::present;

namespace {

// A figure the answer may leave out: its value when present and a number, else none.
std::optional<double> givenNumber(const Json &row, std::string_view key)
{
    // An absent key and a text that is no number both end as none, so fromJson can tell a missing
    // figure from a zero that was sent and derives only the former.
    const auto text = presentText(row, key);
    if (!text)
        return std::nullopt;
    return quenmora::wire::parseRealText(*text);
}

}  // namespace

DeliveryPlatformReportItem DeliveryPlatformReportItem::fromJson(const Json &row)
{
    DeliveryPlatformReportItem d;
    // The platform's name is looked for under "platform", then "name", and is "Platform" when both
    // are missing.
    d.platform = presentText(row, "platform").value_or(presentText(row, "name").value_or(QStringLiteral("Platform")));
    d.totalOrders = rowWhole(row, "total_orders");
    // The revenue goes by either of two keys; "total_revenue" is read only when "revenue" is not
    // present.
    d.revenue = rowNumber(row, present(row, "revenue") ? "revenue" : "total_revenue");
    d.deliveryFee = rowNumber(row, "delivery_fee");
    d.commissionRate = rowNumber(row, "commission_rate");
    // A commission or net revenue the answer leaves out (or sends as no number) is derived
    // from its other figures.
    d.commission = givenNumber(row, "commission").value_or(d.commissionRate / 100.0 * d.revenue);
    // Needs the commission settled above. With a revenue of 1000 and a rate of 20, an answer
    // giving neither figure yields a commission of 20 / 100 * 1000 = 200 and a net revenue of 800.
    // The delivery fee plays no part in this.
    d.netRevenue = givenNumber(row, "net_revenue").value_or(d.revenue - d.commission);
    // Without orders the average is 0, which avoids a division by zero.
    d.averageOrderValue = d.totalOrders < 1 ? 0.0 : d.revenue / double(d.totalOrders);

    // Icon and colour follow from words within the lowercased name, so spelling in capitals does
    // not matter. The first branch that matches decides, which makes the order of the tests
    // significant; a name matching none gets the rider icon in red.
    const QString name = d.platform.toLower();
    if (name.contains(QLatin1String("swiggy"))) {
        d.icon = QStringLiteral("moped");
        d.colour = theme::orange500.name();
    } else if (name.contains(QLatin1String("in-house")) || name.contains(QLatin1String("direct"))) {
        d.icon = QStringLiteral("storefront");
        d.colour = theme::emerald500.name();
    } else if (name.contains(QLatin1String("uber"))) {
        d.icon = QStringLiteral("truck");
        d.colour = theme::cyan500.name();
    } else {
        d.icon = QStringLiteral("rider");
        d.colour = theme::red500.name();
    }
    return d;
}

// The rate is cut to a whole number for display, not rounded: 18.75 shows as 18%. The export
// writes commissionRate itself.
QString DeliveryPlatformReportItem::commissionText() const
{
    return formatCurrency(commission) + QStringLiteral(" (") + QString::number(qint64(std::trunc(commissionRate)))
           + QStringLiteral("%)");
}

DeliveryReportFigures DeliveryReportFigures::from(const QList<DeliveryPlatformReportItem> &lines,
                                                  const QList<qsizetype> &shown)
{
    // The cards and the export's total are those of the lines shown: the server's summary is
    // of every platform, and beside a filtered list it would contradict the lines under it.
    DeliveryReportFigures f;
    // The entries of shown are indexes into lines and must be within its size. With lines of 10
    // and 5 orders and shown holding just 1, the order total is 5.
    for (qsizetype i : shown) {
        const DeliveryPlatformReportItem &l = lines.at(i);
        f.totalOrders += l.totalOrders;
        f.totalRevenue += l.revenue;
        f.commission += l.commission;
        f.deliveryFees += l.deliveryFee;
        f.netRevenue += l.netRevenue;
    }
    return f;
}

RestaurantDeliveryReportModel::RestaurantDeliveryReportModel(QObject *parent)
    : RestaurantDeliveryReportModel(quenmora::views::appDomains(), parent)
{
}

RestaurantDeliveryReportModel::RestaurantDeliveryReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::Eight,
                                            .spelling = RangeSpelling::Camel,
                                            .initialLabel = QStringLiteral("Today"),
                                            .timeWindow = true,
                                            .timeWithSeconds = false},
                                  parent),
      m_rows(new RowPositionsModel(
          [this](qsizetype i) {
              const DeliveryPlatformReportItem &d = m_lines.at(i);
              return QVariantMap{{QStringLiteral("platform"), d.platform},
                                 {QStringLiteral("ordersText"), QString::number(d.totalOrders)},
                                 {QStringLiteral("revenueText"), formatCurrency(d.revenue)},
                                 {QStringLiteral("deliveryFeeText"), formatCurrency(d.deliveryFee)},
                                 {QStringLiteral("averageText"), formatCurrency(d.averageOrderValue)},
                                 {QStringLiteral("commissionText"), d.commissionText()},
                                 {QStringLiteral("netRevenueText"), formatCurrency(d.netRevenue)},
                                 {QStringLiteral("ordersLine"), QStringLiteral("Orders: ") + QString::number(d.totalOrders)
                                                                     + QStringLiteral(" • Avg: ")
                                                                     + formatCurrency(d.averageOrderValue)},
                                 {QStringLiteral("grossLine"), QStringLiteral("Gross: ") + formatCurrency(d.revenue)},
                                 {QStringLiteral("feeLine"), QStringLiteral("Delivery Fee: ") + formatCurrency(d.deliveryFee)},
                                 {QStringLiteral("commissionLine"), QStringLiteral("Commission: ") + d.commissionText()},
                                 {QStringLiteral("colour"), d.colour},
                                 {QStringLiteral("icon"), d.icon}};
          },
          this)),
      m_catalogue(domains.catalogue)
{
    connect(m_reports.deliveryReportPlatforms().model(), &RestaurantListModel::changed, this,
        &RestaurantDeliveryReportModel::rebuild);
    // A change in the catalogue's platforms alters the choices on offer, not the report's lines,
    // so the lines are not built again.
    connect(m_catalogue.posDeliveryPlatforms().model(), &RestaurantListModel::changed, this,
        &RestaurantDeliveryReportModel::platformOptionsChanged);
    // The cards depend on the width, for their grouping and subtitles, as well as on the figures,
    // so both signals have to refresh them.
    connect(this, &RestaurantReportScreenModel::layoutChanged, this, &RestaurantDeliveryReportModel::cardsChanged);
    connect(this, &RestaurantReportScreenModel::contentChanged, this, &RestaurantDeliveryReportModel::cardsChanged);
    // Shows what the reports domain already holds, as no change signal has reached this new object
    // yet.
    rebuild();
}

// The all-platforms entry comes first, then the catalogue's names in their own order. Empty names
// are skipped and a repeated name is listed once.
QStringList RestaurantDeliveryReportModel::platformOptions() const
{
    QStringList options{allPlatforms};
    for (const PosDeliveryPlatform &p : m_catalogue.posDeliveryPlatforms()) {
        if (!p.name.isEmpty() && !options.contains(p.name))
            options.append(p.name);
    }
    return options;
}

// While the options lack the chosen name, the all-platforms entry is given instead;
// m_selectedPlatform itself is left as it is.
QString RestaurantDeliveryReportModel::shownPlatform() const
{
    return platformOptions().contains(m_selectedPlatform) ? m_selectedPlatform : allPlatforms;
}

// An empty name or the present choice is ignored, so neither causes a new filtering or a signal.
void RestaurantDeliveryReportModel::choosePlatform(const QString &platform)
{
    if (platform.isEmpty() || platform == m_selectedPlatform)
        return;
    // Has to be set before refilter, which compares the lines with it. The options signal follows
    // because shownPlatform depends on the choice too.
    m_selectedPlatform = platform;
    refilter();
    Q_EMIT platformOptionsChanged();
}

void RestaurantDeliveryReportModel::rebuild()
{
    // The lines are made afresh from the raw rows, and one that is not an object becomes a line of
    // fallback values. The old positions no longer fit the new lines, so refilter must follow.
    const QList<Json> &raw = m_reports.deliveryReportPlatforms().items();
    m_lines.clear();
    m_lines.reserve(raw.size());
    for (const Json &row : raw)
        m_lines.append(DeliveryPlatformReportItem::fromJson(row.is_object() ? row : Json::object()));
    refilter();
}

// A line passes when its platform equals the chosen name exactly, capitals included. If none does,
// the positions are empty and the figures are those of an empty list, not those of the previous
// choice.
void RestaurantDeliveryReportModel::refilter()
{
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_selectedPlatform == allPlatforms || m_lines.at(i).platform == m_selectedPlatform)
            shown.append(i);
    }
    // The sums are taken before the positions are moved into the row model, since the list must
    // not be read after that. contentChanged comes last, so listeners find rows and figures
    // already matching.
    m_figures = DeliveryReportFigures::from(m_lines, shown);
    m_rows->setPositions(std::move(shown));
    Q_EMIT contentChanged();
}

QString RestaurantDeliveryReportModel::periodLine() const
{
    return salesDataLine(startDate(), endDate(), startTime(), endTime());
}

// From 960 wide the cards share one row, from 600 they take two, and below that each has its own:
// 959 gives 2 and 599 gives 5.
int RestaurantDeliveryReportModel::cardRows() const
{
    const qreal w = availableWidth();
    return w >= 960 ? 1 : (w >= 600 ? 2 : 5);
}

// The numbers are indexes into the list made by cards(), so adding, removing or reordering a card
// there means changing the groups here.
QVariantList RestaurantDeliveryReportModel::cardGroups() const
{
    switch (cardRows()) {
    case 1:
        // One group holding the five cards (a braced list alone would be taken for the list itself).
        return {QVariant(QVariantList{0, 1, 2, 3, 4})};
    case 2:
        return {QVariantList{0, 1, 2}, QVariantList{3, 4}};
    default:
        return {QVariantList{0}, QVariantList{1}, QVariantList{2}, QVariantList{3}, QVariantList{4}};
    }
}

QVariantList RestaurantDeliveryReportModel::cards() const
{
    // The same limit of 600 as in cardRows: at that width and above cards stand side by side and
    // take the short subtitle, while below it a card has the row to itself and room for the long
    // one.
    const bool roomy = availableWidth() >= 600;
    auto card = [&](const char *title, const QString &value, const char *shortSub, const char *longSub,
                    const char *icon, theme::Colour accent) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("value"), value},
                           {QStringLiteral("subtitle"), QString::fromUtf8(roomy ? shortSub : longSub)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("accent"), accent.name()}};
    };
    return {
        card("Total Orders", QString::number(m_figures.totalOrders), "Completed online", "Completed online orders",
             "bag", theme::sky400),
        card("Total Revenue", formatCurrency(m_figures.totalRevenue), "Gross sales", "Gross delivery volume", "rupee",
             theme::rose400),
        card("Commission", formatCurrency(m_figures.commission), "Platform fees", "Aggregator commission fee",
             "percent", theme::amber400),
        card("Delivery Fees", formatCurrency(m_figures.deliveryFees), "Rider fees", "Rider delivery charges", "moped",
             theme::violet400),
        card("Net Revenue", formatCurrency(m_figures.netRevenue), "Net earnings", "Earnings after commission",
             "verified", theme::emerald400),
    };
}

// The platform load is started but not awaited, and its failure is swallowed, so it neither delays
// nor fails the report. When its names arrive, the catalogue's change signal refreshes the
// options.
QCoro::Task<ReportLoad> RestaurantDeliveryReportModel::fetch()
{
    const Request r = request();
    // The platform filter offers the restaurant's platforms, loaded here when the POS has not
    // loaded them yet in this run.
    m_catalogue.fetchPosDeliveryPlatforms().then([] {}, [](const std::exception &) {});
    return m_reports.fetchDeliveryReportApi(r.rangeType, r.startDate, r.endDate, r.startTime, r.endTime);
}

// Goes through the row model's positions, so the table holds the filtered lines and its total row
// matches the cards. The total row leaves two empty cells under average order value and commission
// rate, which keeps commission and net revenue in their own columns.
QString RestaurantDeliveryReportModel::csvText() const
{
    return csvTable({QStringLiteral("Delivery Partner / App"), QStringLiteral("Orders"), QStringLiteral("Revenue"),
                     QStringLiteral("Delivery Fee"), QStringLiteral("Avg Order Value"),
                     QStringLiteral("Commission Rate %"), QStringLiteral("Commission"), QStringLiteral("Net Revenue")},
                    m_rows->positions(),
                    [this](qsizetype i) {
                        const DeliveryPlatformReportItem &d = m_lines.at(i);
                        return CsvRow()
                            .text(d.platform)
                            .whole(d.totalOrders)
                            .number(d.revenue)
                            .number(d.deliveryFee)
                            .number(d.averageOrderValue)
                            .number(d.commissionRate)
                            .number(d.commission)
                            .number(d.netRevenue);
                    },
                    CsvRow({QStringLiteral("Total")})
                        .whole(m_figures.totalOrders)
                        .number(m_figures.totalRevenue)
                        .number(m_figures.deliveryFees)
                        .text(QString())
                        .text(QString())
                        .number(m_figures.commission)
                        .number(m_figures.netRevenue));
}

QString RestaurantDeliveryReportModel::reportTitle() const
{
    return QStringLiteral("Delivery Platform Report");
}

QString RestaurantDeliveryReportModel::exportedText() const
{
    return QStringLiteral("Delivery app report CSV exported successfully");
}

// Tells two empty lists apart: a report without lines gets the general no-sales text, while one
// whose lines were filtered away gets a text about the platform. With rows on show the text is
// empty.
QString RestaurantDeliveryReportModel::noRowsText() const
{
    if (m_rows->count() > 0)
        return QString();
    return m_lines.isEmpty() ? noSalesText() : QStringLiteral("No sales on this platform in this period");
}
