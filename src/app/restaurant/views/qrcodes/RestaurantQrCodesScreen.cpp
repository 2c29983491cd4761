/*
 * Serves the QR code cards to a list view as a flat model of heading rows and card rows, and
 * carries out the cards' actions. A change of the floor's tables or reservations runs rebuild(),
 * which groups table positions, then relayout(), which cuts each group into rows for the current
 * width; data() builds the cells only when asked. Since groups hold positions and not tables, they
 * must be rebuilt whenever the table list changes. Actions look their table up by id, and
 * runPrintAll() and runDownload() check after waiting that the screen still exists before they
 * touch it.
 */
#include "restaurant/views/qrcodes/RestaurantQrCodesScreen.h"
#include "restaurant/core/CountText.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/printer/RestaurantThermalPrinter.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesRules.h"
#include "restaurant/widgets/QrCodeView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageWriter>

using namespace quenmora::qrcodes;

namespace {
constexpr int pngSide = 720;
}  // namespace

RestaurantQrCodesScreen::RestaurantQrCodesScreen(QObject *parent)
    : RestaurantQrCodesScreen(quenmora::views::appDomains(), parent)
{
}

RestaurantQrCodesScreen::RestaurantQrCodesScreen(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent),
      m_floor(domains.floor),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the tables"), this))
{
    m_loadNotice->follow(m_floor, &FloorDomain::tablesLoad, &FloorDomain::tablesLoadChanged, m_floor.tablesModel(),
                         [this] { return !m_floor.tables().isEmpty(); });
    // A card without its link says whether the tables' load failed.
    connect(m_loadNotice, &ListLoadNotice::changed, this, [this] {
        // Two signals for two readers: the first refreshes the notes inside the cells, the second
        // makes the empty and canPrintAll properties be read again.
        linkNotesChanged();
        Q_EMIT rowsChanged();
    });
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &RestaurantQrCodesScreen::rebuild);
    // A live reservation marks its table reserved, as on the floor screens.
    connect(m_floor.reservationsModel(), &RestaurantListModel::changed, this, &RestaurantQrCodesScreen::rebuild);
    // A card without its link says whether the link is still coming.
    connect(&m_floor, &FloorDomain::isTablesLoadingChanged, this, &RestaurantQrCodesScreen::linkNotesChanged);
    // The areas filter the cards only while one is selected; otherwise only the pills change.
    connect(m_floor.areasModel(), &RestaurantListModel::changed, this, [this] {
        // areaPills is notified through selectionChanged, so a changed area list has to emit it
        // even when the selection stays the same.
        Q_EMIT selectionChanged();
        if (!m_areaId.isEmpty())
            rebuild();
    });
    // Fills the model from what the floor already holds, without waiting for the first change
    // signal.
    rebuild();
}

int RestaurantQrCodesScreen::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantQrCodesScreen::roleNames() const
{
    return {{KindRole, "kind"}, {TitleRole, "title"}, {CountTextRole, "countText"}, {CellsRole, "cells"}};
}

// The title and count come from the row's group, so they answer for heading and card rows alike;
// only the cells differ, and a heading gets an empty list.
QVariant RestaurantQrCodesScreen::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const Group &group = m_groups.at(row.group);
    switch (role) {
    case KindRole:
        return row.heading ? QStringLiteral("section") : QStringLiteral("cards");
    case TitleRole:
        return group.areaName;
    case CountTextRole:
        return QString::number(group.rows.size());
    case CellsRole: {
        QVariantList cells;
        const QList<RestaurantTable> &tables = m_floor.tables().items();
        for (int i = row.first; i < row.first + row.count && !row.heading; ++i) {
            const int at = group.rows.at(i);
            // Positions date from the last rebuild(). One past the end of a list that has since
            // become shorter is skipped, so a row may give fewer cells than its count.
            if (at < tables.size())
                cells.append(cellOf(tables.at(at)));
        }
        return cells;
    }
    default:
        return {};
    }
}

void RestaurantQrCodesScreen::setSelectedAreaId(const QString &id)
{
    if (id == m_areaId)
        return;
    // The id is stored before the signal, because areaPills reads it to mark the selected pill.
    m_areaId = id;
    Q_EMIT selectionChanged();
    rebuild();
}

void RestaurantQrCodesScreen::setAvailableWidth(double w)
{
    if (qFuzzyCompare(w, m_width))
        return;
    // The model is reset only when the column count changes. Going from 1200 to 1150 keeps 5
    // columns and leaves the rows alone; going on to 1000 gives 4 and lays them out again.
    const int before = columns();
    m_width = w;
    Q_EMIT layoutChanged();
    if (columns() != before)
        relayout();
}

int RestaurantQrCodesScreen::columns() const { return qrColumns(m_width); }

QVariantList RestaurantQrCodesScreen::areaPills() const
{
    QVariantList out;
    // The empty value is what setSelectedAreaId() takes as "no filter".
    out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("All Areas")},
                           {QStringLiteral("value"), QString()},
                           {QStringLiteral("selected"), m_areaId.isEmpty()}});
    // The test for an empty selection keeps an area with an empty id from showing as selected
    // together with "All Areas".
    for (const RestaurantArea &a : m_floor.areas().items())
        out.append(QVariantMap{{QStringLiteral("label"), a.name},
                               {QStringLiteral("value"), a.id},
                               {QStringLiteral("selected"), !m_areaId.isEmpty() && a.id == m_areaId}});
    return out;
}

void RestaurantQrCodesScreen::rebuild()
{
    // The lookups are renewed before relayout(), since the reset makes views ask for cells and
    // cellOf() reads the reserved mark from them.
    m_lookups = quenmora::tables::TableLookups(m_floor.reservations().items(), {});
    m_groups.clear();
    for (QrGroup &g : qrGroups(m_floor.tables().items(), m_floor.areas().items(), m_areaId))
        m_groups.append(Group{std::move(g.areaName), std::move(g.rows)});
    relayout();
}

// Tells the view about card rows holding at least one card without a link; rows whose cards all
// have links have no note to refresh. The model is not reset, so the layout stays as it is.
void RestaurantQrCodesScreen::linkNotesChanged()
{
    const QList<RestaurantTable> &tables = m_floor.tables().items();
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows.at(r);
        const QList<int> &at = m_groups.at(row.group).rows;
        for (int i = row.first; i < row.first + row.count && !row.heading; ++i) {
            if (at.at(i) < tables.size() && tableLink(tables.at(at.at(i))).isEmpty()) {
                Q_EMIT dataChanged(index(r), index(r), {CellsRole});
                // One signal covers the whole row, as CellsRole carries all its cards, so the
                // remaining cards need no look.
                break;
            }
        }
    }
}

// Flattens the groups into one heading each, followed by its card rows. With 5 columns, a group of
// 7 tables gives a heading, a row with first 0 and count 5, and a row with first 5 and count 2.
// The change of m_rows stays between the begin and end of the reset, as QAbstractItemModel
// requires.
void RestaurantQrCodesScreen::relayout()
{
    beginResetModel();
    m_rows.clear();
    const int cols = columns();
    for (int g = 0; g < m_groups.size(); ++g) {
        m_rows.append(Row{g, true, 0, 0});
        const int n = int(m_groups.at(g).rows.size());
        for (int first = 0; first < n; first += cols)
            m_rows.append(Row{g, false, first, std::min(cols, n - first)});
    }
    endResetModel();
    Q_EMIT rowsChanged();
}

// The pointer leads into the floor's own list, so it must be used at once and not kept across a
// co_await or a change of the tables. It is null when no table has the id.
const RestaurantTable *RestaurantQrCodesScreen::find(const QString &tableId) const
{
    const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    return i < 0 ? nullptr : &m_floor.tables().at(i);
}

QVariantMap RestaurantQrCodesScreen::cellOf(const RestaurantTable &t) const
{
    const QString link = tableLink(t);
    // The note is filled only for a card without a link; a load in progress takes precedence over
    // a failed one in linkNote().
    const QString note = link.isEmpty() ? linkNote(m_floor.isTablesLoading(), m_loadNotice->shown()) : QString();
    const bool reserved = m_lookups.isReserved(t);
    return {{QStringLiteral("tableId"), t.id},
            {QStringLiteral("tableCode"), t.tableCode},
            {QStringLiteral("areaName"), t.areaName},
            {QStringLiteral("statusLabel"), qrStatusLabel(t, reserved)},
            {QStringLiteral("statusColor"), qrStatusColor(t, reserved)},
            {QStringLiteral("payload"), link},
            {QStringLiteral("hasLink"), !link.isEmpty()},
            {QStringLiteral("linkNote"), note},
            {QStringLiteral("seatsText"), quenmora::counts::counted(t.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats"))}};
}

void RestaurantQrCodesScreen::open()
{
    // The two loads are independent and nothing waits for them here; their results reach the cards
    // through the change signals connected in the constructor.
    DomainBase::startDetached(m_floor.fetchTablesApi(), "fetchTablesApi");
    DomainBase::startDetached(m_floor.fetchAreasApi(), "fetchAreasApi");
}

QString RestaurantQrCodesScreen::payload(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    return t ? tableLink(*t) : QString();
}

// The shared gate of the link actions. A table that is gone gives null silently, while one without
// a link gives null after the banner, so callers just stop on null and add no message.
const RestaurantTable *RestaurantQrCodesScreen::linked(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        return nullptr;
    if (tableLink(*t).isEmpty()) {
        RestaurantSnackbar::error(t->tableCode + QStringLiteral(" has no ordering link from the server yet"));
        return nullptr;
    }
    return t;
}

void RestaurantQrCodesScreen::copyLink(const QString &tableId)
{
    const RestaurantTable *t = linked(tableId);
    if (!t)
        return;
    QGuiApplication::clipboard()->setText(tableLink(*t));
    RestaurantSnackbar::success(QStringLiteral("Table link copied"));
}

QVariantMap RestaurantQrCodesScreen::regenerateAsk(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        return {};
    return {{QStringLiteral("title"), regenerateTitle()},
            {QStringLiteral("question"), regenerateQuestion(t->tableCode)},
            {QStringLiteral("action"), regenerateAction()}};
}

// A heading exists only for a group with a table, so no rows means that no table passes the area
// filter.
bool RestaurantQrCodesScreen::empty() const { return m_rows.isEmpty() && !m_loadNotice->listUnknown(); }

// Notified through rowsChanged, so whatever changes m_printingAll must emit that signal as well,
// as runPrintAll() does.
bool RestaurantQrCodesScreen::canPrintAll() const
{
    if (m_printingAll)
        return false;
    for (const Group &g : m_groups)
        for (int at : g.rows)
            if (at < m_floor.tables().size() && printable(m_floor.tables().at(at)))
                return true;
    return false;
}

void RestaurantQrCodesScreen::regenerate(const QString &tableId)
{
    // The right is checked here too, because this method can be called whatever canRegenerate told
    // the view.
    if (!m_rights.enforce(quenmora::tables::updatePermission))
        return;
    // The table's id names it here, never its hash.
    const RestaurantTable *t = find(tableId);
    // An empty tableId could match a table whose own id is empty, so finding a table is not enough
    // to go on.
    if (!t || t->id.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Failed to regenerate QR code"));
        return;
    }
    DomainBase::startDetached(m_floor.regenerateTableQrCodeApi(t->id), "regenerateTableQrCodeApi");
}

// Not a coroutine itself: the lookup and the banner for a missing link happen during the call, and
// the printer's task is handed on. Without a link, a small coroutine supplies the false result.
QCoro::Task<bool> RestaurantQrCodesScreen::runPrint(QString tableId)
{
    const RestaurantTable *t = linked(tableId);
    if (!t)
        return []() -> QCoro::Task<bool> { co_return false; }();
    return RestaurantThermalPrinter::printTableQR(t->tableCode, tableLink(*t));
}

void RestaurantQrCodesScreen::print(const QString &tableId)
{
    DomainBase::startDetached(runPrint(tableId), "printTableQR");
}

QCoro::Task<bool> RestaurantQrCodesScreen::runPrintAll()
{
    // The codes and links of the tables shown now that are in service; the list may change while
    // printing.
    QList<std::pair<QString, QString>> tickets;
    for (const Group &g : m_groups)
        for (int at : g.rows)
            if (m_floor.tables().at(at).isActive)
                tickets.append({m_floor.tables().at(at).tableCode, tableLink(m_floor.tables().at(at))});
    // A second run is turned away here, before the flag is touched, so it cannot lower the flag of
    // the run in progress.
    if (tickets.isEmpty() || m_printingAll)
        co_return false;
    // The screen can be destroyed while a ticket prints. The loop therefore works on locals only,
    // and members are used again only after self is checked.
    QPointer<RestaurantQrCodesScreen> self(this);
    m_printingAll = true;
    Q_EMIT printingAllChanged();
    Q_EMIT rowsChanged();
    QStringList notPrinted, changed;
    bool tried = false;
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const QString &code = tickets.at(i).first;
        // A table in service without a link never reaches the printer but is still reported by its
        // code. It does not count as tried.
        if (tickets.at(i).second.isEmpty()) {
            notPrinted.append(code);
            continue;
        }
        QCoro::Task<PrintOutcome> printing = RestaurantThermalPrinter::printTableQRTicket(code, tickets.at(i).second);
        const PrintOutcome outcome = co_await std::move(printing);
        if (outcome.status == PrintOutcome::Status::noPrinter) {
            // The picker was closed without a printer: the run ends here. Cancelled before any
            // ticket was tried, it ends without a word, as a single print does.
            if (!tried)
                notPrinted.clear();
            else
                for (qsizetype rest = i; rest < tickets.size(); ++rest)
                    notPrinted.append(tickets.at(rest).first);
            break;
        }
        // Set for a failed ticket as well, so that a picker closed later is reported and not taken
        // for a cancelled start.
        tried = true;
        if (!outcome.printed())
            notPrinted.append(code);
        else if (!outcome.changedFields.isEmpty())
            changed.append(code);
    }
    if (self) {
        m_printingAll = false;
        Q_EMIT printingAllChanged();
        Q_EMIT rowsChanged();
    }
    // Holds only when the picker was closed before any ticket was tried. If every table lacked a
    // link, notPrinted still has their codes and the error below appears.
    if (!tried && notPrinted.isEmpty())
        co_return false;
    // One table not printed makes the whole run false, and the error is then the only banner, even
    // if other tickets came out.
    if (!notPrinted.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Could not print the QR standees of ") + notPrinted.join(QStringLiteral(", ")));
        co_return false;
    }
    if (!changed.isEmpty())
        RestaurantSnackbar::warning(QStringLiteral("QR standees sent to printer. ")
                                    + quenmora::printing::standInNotice({QStringLiteral("table code")}) + QStringLiteral(": ")
                                    + changed.join(QStringLiteral(", ")));
    else
        RestaurantSnackbar::success(QStringLiteral("QR standees sent to printer"));
    co_return true;
}

void RestaurantQrCodesScreen::printAll() { DomainBase::startDetached(runPrintAll(), "printAllTableQR"); }

// Each refused character becomes one underscore: "VIP 1/2" gives "QR-VIP_1_2.png". A table that is
// gone gives "QR-.png".
QString RestaurantQrCodesScreen::pngName(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    QString code = t ? t->tableCode : QString();
    // A file name without path separators or other characters file systems refuse.
    code.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QStringLiteral("QR-") + code + QStringLiteral(".png");
}

void RestaurantQrCodesScreen::download(const QString &tableId)
{
    DomainBase::startDetached(runDownload(tableId), "downloadTableQR");
}

// The id is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle while the dialog is open.
QCoro::Task<bool> RestaurantQrCodesScreen::runDownload(QString tableId)
{
    // Checked before the dialog opens, so nobody picks a file for a code that cannot be drawn.
    // savePng() checks again, as the tables may change in the meantime.
    if (!linked(tableId))
        co_return false;
    quenmora::platform::FilePicking *picker = quenmora::platform::filePicking();
    if (!picker) {
        RestaurantSnackbar::error(QStringLiteral("Could not save the QR code: no save dialog is available"));
        co_return false;
    }
    const QString suggested = pngName(tableId);
    QPointer<RestaurantQrCodesScreen> self(this);
    QCoro::Task<quenmora::platform::PickResult> choosing =
        picker->saveFile(QStringLiteral("Save QR Code"), suggested, {QStringLiteral("PNG image (*.png)")});
    const quenmora::platform::PickResult chosen = co_await std::move(choosing);
    // The self test comes first because savePng() below needs the screen. A cancelled dialog ends
    // without a banner.
    if (!self || chosen.status == quenmora::platform::PickResult::Status::Cancelled)
        co_return false;
    if (chosen.status == quenmora::platform::PickResult::Status::Failed) {
        RestaurantSnackbar::error(QStringLiteral("Could not save the QR code: ") + chosen.error);
        co_return false;
    }
    QString path = chosen.path;
    // Only a name with no suffix gets one: "standee" becomes "standee.png", while "standee.img"
    // stays as chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    co_return savePng(tableId, QUrl::fromLocalFile(path));
}

bool RestaurantQrCodesScreen::savePng(const QString &tableId, const QUrl &file)
{
    const RestaurantTable *t = linked(tableId);
    if (!t || !file.isLocalFile())
        return false;
    const QString code = t->tableCode;
    const QImage image = QrCodeView::render(tableLink(*t), pngSide);
    // The format is fixed here, so the file holds a PNG whatever suffix its name has.
    QImageWriter writer(file.toLocalFile(), "png");
    if (!writer.write(image)) {
        RestaurantSnackbar::error(QStringLiteral("Could not save the QR code: ") + writer.errorString());
        return false;
    }
    RestaurantSnackbar::success(code + QStringLiteral(" QR downloaded"));
    return true;
}
