/*
 * Presents the riders held by the people controller as a searchable list with a status chip, and
 * runs the delete question and the add and edit form against that controller. The rows keep no
 * copy of the riders: each read maps a visible row to a position in the controller's list, and the
 * controllers' change signals bring the rows up to date. A delete goes from askDelete through
 * confirmDelete to deletePending; a save goes from startAdd or startEdit to submit. Both wait for
 * the server and then check that their object still exists and that the same question or form
 * opening is still current before they touch any state.
 */
#include "restaurant/views/delivery/RestaurantDeliveryModel.h"

#include "restaurant/core/CountText.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/delivery/DeliveryRules.h"

#include <QtCore/QPointer>

using namespace quenmora::delivery;

// ---------------------------------------------------------------------------------------------
// The list

RestaurantDeliveryModel::RestaurantDeliveryModel(QObject *parent)
    : RestaurantDeliveryModel(quenmora::views::appDomains(), parent)
{
}

RestaurantDeliveryModel::RestaurantDeliveryModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantSearchListModel(parent), m_orders(domains.orders), m_people(domains.people),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the delivery executives"), this))
{
    // A changed rider list can change the names and phones that are searched, so it calls reindex;
    // a change of the orders leaves those texts alone and calls refilter.
    connect(
        m_people.deliveryExecutivesModel(), &RestaurantListModel::changed, this, &RestaurantDeliveryModel::reindex);
    // The rows show the riders' order counts.
    connect(m_orders.ordersModel(), &RestaurantListModel::changed, this, &RestaurantDeliveryModel::refilter);
    // The header's counts come from the meta data and loadingOnly reads the loading flag. Either
    // can change while the riders stay the same, so both are connected on their own.
    connect(&m_people, &PeopleDomain::deliveryExecutivesMetaChanged, this,
        &RestaurantDeliveryModel::listChanged);
    connect(&m_people, &PeopleDomain::isDeliveryExecutivesLoadingChanged, this,
        &RestaurantDeliveryModel::listChanged);
    // The notice depends on the state of the load and on whether any riders are held. It is
    // therefore updated from the list's signal as well as from the load's.
    const auto showLoads = [this] {
        m_loadNotice->show(m_people.deliveryExecutivesLoad(), !m_people.deliveryExecutives().isEmpty());
    };
    connect(m_people.deliveryExecutivesModel(), &RestaurantListModel::changed, this, showLoads);
    connect(&m_people, &PeopleDomain::deliveryExecutivesLoadChanged, this, showLoads);
    // The counts of the header and footer follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantDeliveryModel::listChanged);
    // The connections report later changes only. These two calls take in what the controller
    // already holds when the model is created.
    showLoads();
    reindex();
}

int RestaurantDeliveryModel::sourceSize() const { return int(m_people.deliveryExecutives().size()); }

QStringList RestaurantDeliveryModel::searchTexts(int sourceRow) const
{
    return riderSearchTexts(m_people.deliveryExecutives().at(sourceRow));
}

// Tests the status chip alone; the typed search works on the texts from searchTexts.
bool RestaurantDeliveryModel::passes(int sourceRow) const
{
    return riderPassesChip(m_people.deliveryExecutives().at(sourceRow), m_statusFilter);
}

// QML delegates bind to these names, so renaming one means changing the delegates too.
QHash<int, QByteArray> RestaurantDeliveryModel::roleNames() const
{
    return {{RecordRole, "record"},       {NameRole, "name"},           {InitialRole, "initial"},
            {PhoneTextRole, "phoneText"}, {OrderCountTextRole, "orderCountText"},
            {BadgeTextRole, "badgeText"}, {BadgeColorRole, "badgeColor"}};
}

// The position is an index into the controller's list, not a visible row, so exportCsv can ask for
// riders that the filter hides.
int RestaurantDeliveryModel::orderCount(int position) const
{
    // The server's count of the rider's orders: the orders loaded here are only today's.
    return int(m_people.deliveryExecutives().at(position).ordersCount);
}

QVariant RestaurantDeliveryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // The visible row must be mapped before the list is read: under the "Inactive" chip, row 0 may
    // be the rider at position 4.
    const int position = sourceRow(index.row());
    const RestaurantDeliveryExecutive &r = m_people.deliveryExecutives().at(position);
    switch (role) {
    case RecordRole:
        return QVariant::fromValue(r);
    case NameRole:
        return r.name;
    case InitialRole:
        // The first letter of the name in capitals, "R" for "ravi"; a rider without a name gets
        // "D".
        return r.name.isEmpty() ? QStringLiteral("D") : r.name.left(1).toUpper();
    case PhoneTextRole: {
        const QString phone = formatPhone(r.phoneCode(), r.phone);
        return phone.isEmpty() ? QStringLiteral("--") : phone;
    }
    case OrderCountTextRole:
        return quenmora::counts::counted(orderCount(position), QStringLiteral("Order"), QStringLiteral("Orders"));
    case BadgeTextRole:
        return badgeText(normalizeStatus(r.status));
    case BadgeColorRole:
        return statusColor(normalizeStatus(r.status));
    default:
        return {};
    }
}

void RestaurantDeliveryModel::setStatusFilter(const QString &label)
{
    if (m_statusFilter == label)
        return;
    // The label must be stored before refilter runs, because passes reads it. A slot connected
    // directly to searchChanged sees the new label while the rows are still those of the old one.
    m_statusFilter = label;
    Q_EMIT searchChanged();
    refilter();
}

bool RestaurantDeliveryModel::loadingOnly() const
{
    // False during a reload when riders are already held, so their rows need not give way to a
    // loading view.
    return m_people.isDeliveryExecutivesLoading() && m_people.deliveryExecutives().isEmpty();
}


// Built from the server's total where it sent one, so it can differ from footerTotalText, which
// counts the riders held here.
QString RestaurantDeliveryModel::totalChipText() const
{
    return m_loadNotice->countText(
        headerCounts(m_people.deliveryExecutivesMeta(), m_people.deliveryExecutives().items()).total + QStringLiteral(" Total"));
}

QString RestaurantDeliveryModel::summaryText() const
{
    const HeaderCounts counts
        = headerCounts(m_people.deliveryExecutivesMeta(), m_people.deliveryExecutives().items());
    return m_loadNotice->shownText(counts.available + QStringLiteral(" available • ") + counts.onDelivery
                                   + QStringLiteral(" on road dispatch"));
}

// Counts the rows left after search and chip, while footerTotalText counts all riders held: with 3
// of 10 passing, the texts carry 3 and 10.
QString RestaurantDeliveryModel::footerShownText() const
{
    return m_loadNotice->shownText(QStringLiteral("Showing ") + quenmora::counts::counted(count(), QStringLiteral("delivery executive"), QStringLiteral("delivery executives")));
}

QString RestaurantDeliveryModel::footerTotalText() const
{
    return m_loadNotice->countText(QStringLiteral("Total: ") + quenmora::counts::counted(m_people.deliveryExecutives().size(), QStringLiteral("Executive"), QStringLiteral("Executives")));
}

// The three loads are started without waiting for one another, and their results arrive through
// the controllers' change signals. The riders are asked for without a filter here, unlike in
// refresh. The orders are needed for the order cards.
void RestaurantDeliveryModel::open()
{
    DomainBase::startDetached(m_people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
    DomainBase::startDetached(m_people.fetchDeliveryPhoneCodesApi(), "fetchDeliveryPhoneCodesApi");
    DomainBase::startDetached(m_orders.fetchOrdersApi(), "fetchOrdersApi");
}

void RestaurantDeliveryModel::refresh()
{
    // An empty search and the "All" chip are passed as no value at all, not as a text to match.
    const std::optional<QString> search = searchKey().isEmpty() ? std::nullopt : std::optional<QString>(searchKey());
    const std::optional<QString> status =
        m_statusFilter == QLatin1String("All") ? std::nullopt : std::optional<QString>(m_statusFilter);
    DomainBase::startDetached(m_people.fetchDeliveryExecutivesApi(search, status), "fetchDeliveryExecutivesApi");
}

// Exports all riders held, whatever the search and the chip hide. With no riders it shows a
// message, leaves the clipboard as it was and returns an empty text.
QString RestaurantDeliveryModel::exportCsv()
{
    const QList<RestaurantDeliveryExecutive> &list = m_people.deliveryExecutives().items();
    if (list.isEmpty()) {
        RestaurantSnackbar::info(QStringLiteral("No delivery executives to export"));
        return {};
    }
    QList<int> counts;
    counts.reserve(list.size());
    // Walks the list in its own order, because ridersCsv pairs counts and riders by index.
    for (int i = 0; i < list.size(); ++i)
        counts.append(orderCount(i));
    const QString text = ridersCsv(list, counts);
    RestaurantClipboard::setText(text);
    RestaurantSnackbar::success(QStringLiteral("Exported %1 delivery executives to CSV (Copied to clipboard)").arg(list.size()));
    return text;
}

// Takes a visible row and returns a copy of the rider, so a dialog can keep it while the list
// changes. A negative or too large row gives an invalid QVariant.
QVariant RestaurantDeliveryModel::executiveAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return QVariant::fromValue(m_people.deliveryExecutives().at(sourceRow(row)));
}

QVariantList RestaurantDeliveryModel::orderCards(const QVariant &executive) const
{
    QVariantList out;
    // Only the id of the record passed in is used, so a record taken earlier still finds the
    // orders held now.
    for (const RestaurantOrder &o :
        m_orders.ordersForExecutive(executive.value<RestaurantDeliveryExecutive>().id)) {
        const StatusPill pill = orderStatusPill(o);
        out.append(QVariantMap{{QStringLiteral("number"), o.orderNumber},
                               {QStringLiteral("pillText"), pill.text},
                               {QStringLiteral("pillColor"), pill.color},
                               {QStringLiteral("total"), orderTotalText(o)},
                               {QStringLiteral("customer"), o.customerName},
                               {QStringLiteral("phone"), o.customerPhone.value_or(QString())},
                               {QStringLiteral("items"), orderItemsText(o)},
                               {QStringLiteral("time"), orderTimeText(o)}});
    }
    return out;
}

QString RestaurantDeliveryModel::deleteQuestion(const QVariant &executive)
{
    return QStringLiteral("Are you sure you want to delete ") + executive.value<RestaurantDeliveryExecutive>().name
           + QStringLiteral("? This executive will no longer be available for dispatch.");
}

QVariantMap RestaurantDeliveryModel::ordersHeading(const QVariant &executive) const
{
    const RestaurantDeliveryExecutive r = executive.value<RestaurantDeliveryExecutive>();
    // The listed orders are counted now, while the total comes from the record passed in and may
    // be older.
    const RiderOrdersTexts t = riderOrdersTexts(int(m_orders.ordersForExecutive(r.id).size()), int(r.ordersCount));
    return {{QStringLiteral("chip"), t.chip},
            {QStringLiteral("subtitle"), t.subtitle},
            {QStringLiteral("emptyTitle"), t.emptyTitle},
            {QStringLiteral("emptySubtitle"), t.emptySubtitle}};
}

// Deletes nothing itself: it stores the id and name that the question shows and deletePending
// later works on. Without the permission nothing becomes pending.
void RestaurantDeliveryModel::askDelete(const QVariant &executive)
{
    if (!m_rights.enforce(managePermission))
        return;
    const RestaurantDeliveryExecutive r = executive.value<RestaurantDeliveryExecutive>();
    m_pendingDeleteId = r.id;
    m_pendingDeleteName = r.name;
    Q_EMIT pendingDeleteChanged();
}

// Clearing the id also tells a waiting deletePending that its question is gone. It does not call
// back a request already sent.
void RestaurantDeliveryModel::cancelDelete()
{
    m_pendingDeleteId.clear();
    m_pendingDeleteName.clear();
    Q_EMIT pendingDeleteChanged();
}

// The permission is checked again because the rights may have changed since the question was
// opened.
void RestaurantDeliveryModel::confirmDelete()
{
    if (!m_rights.enforce(managePermission))
        return;
    // The model is passed as a parameter, not captured: a coroutine copies its parameters into its
    // frame, whereas captures would end with the temporary lambda while the task still runs.
    DomainBase::startDetached(
        [](RestaurantDeliveryModel *m) -> QCoro::Task<> { (void)co_await m->deletePending(); }(this),
        "deleteDeliveryExecutive");
}

QCoro::Task<bool> RestaurantDeliveryModel::deletePending()
{
    // Copied before the wait, since both members can be cleared or replaced by another askDelete
    // until the answer comes. With no pending id nothing is sent and deleteFinished is not
    // emitted.
    const QString id = m_pendingDeleteId;
    const QString name = m_pendingDeleteName;
    if (id.isEmpty())
        co_return false;
    // Becomes null if the model is destroyed during the wait; it has to be tested before any
    // member is read again.
    QPointer<RestaurantDeliveryModel> self(this);
    PeopleDomain *people = &m_people;
    const bool accepted = co_await people->deleteDeliveryExecutive(id);
    // The confirmation was dismissed meanwhile: the list changed, but no banner of its own.
    if (!self || m_pendingDeleteId != id)
        co_return accepted;
    // The pending delete is cleared before deleteFinished goes out, so its handlers find none.
    // After a refusal the id and name stay, and the user can confirm again.
    if (accepted) {
        RestaurantSnackbar::success(name + QStringLiteral(" deleted successfully"));
        cancelDelete();
    }
    Q_EMIT deleteFinished(accepted);
    co_return accepted;
}

// ---------------------------------------------------------------------------------------------
// The add and edit form

RestaurantDeliveryExecutiveForm::RestaurantDeliveryExecutiveForm(QObject *parent)
    : RestaurantDeliveryExecutiveForm(quenmora::views::appDomains(), parent)
{
}

RestaurantDeliveryExecutiveForm::RestaurantDeliveryExecutiveForm(const quenmora::views::Domains &domains,
                                                                 QObject *parent)
    : QObject(parent), m_people(domains.people), m_rights(domains.admin, this, {})
{
    // The server's codes are part of codeChoices, so their arrival must refresh the form's values.
    connect(&m_people, &PeopleDomain::deliveryPhoneCodesChanged, this,
        &RestaurantDeliveryExecutiveForm::changed);
    // Puts the form into a complete add state, so its fields have their defaults before any dialog
    // opens it.
    startAdd();
}

QString RestaurantDeliveryExecutiveForm::title() const
{
    return isEdit() ? QStringLiteral("Edit Delivery Executive") : QStringLiteral("Add Delivery Executive");
}

QString RestaurantDeliveryExecutiveForm::saveText() const
{
    return isEdit() ? QStringLiteral("Save Changes") : QStringLiteral("Save Executive");
}

// Passing the current code first keeps a rider's own code on offer even when neither the server
// nor the built-in list has it.
QStringList RestaurantDeliveryExecutiveForm::codeChoices() const
{
    return dialCodeChoices(m_phoneCode, m_people.deliveryPhoneCodes());
}

QVariantList RestaurantDeliveryExecutiveForm::statusChoices() const
{
    const auto choice = [](const char *value, const char *label) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), QString::fromLatin1(label)}};
    };
    // "On Delivery" is offered for an existing rider only, who may be on the road already; the
    // edit form needs it to show and keep that status.
    if (isEdit())
        return {choice("available", "Available"), choice("on_delivery", "On Delivery"), choice("inactive", "Inactive")};
    return {choice("available", "Available"), choice("inactive", "Inactive")};
}

void RestaurantDeliveryExecutiveForm::startAdd()
{
    // A new number cuts off a save still waiting from an earlier opening: if it was sent in
    // session 4 and this makes 5, its answer no longer matches and cannot close or alter the new
    // form.
    ++m_session;
    // Without an id submit adds a rider; with one it updates that rider.
    m_editingId.reset();
    m_storedPhone.clear();
    m_name.clear();
    m_phone.clear();
    m_phoneCode = QStringLiteral("+91");
    m_status = QStringLiteral("available");
    m_submission.restart();
    Q_EMIT changed();
}

void RestaurantDeliveryExecutiveForm::startEdit(const QVariant &executive)
{
    const RestaurantDeliveryExecutive r = executive.value<RestaurantDeliveryExecutive>();
    ++m_session;
    m_editingId = r.id;
    m_name = r.name;
    m_phone = r.phone;
    // Kept apart from m_phone, which the user edits, so that submit can hand the update both the
    // new phone and the one the rider had.
    m_storedPhone = r.phone;
    m_phoneCode = r.phoneCode();
    // Normalised so that it equals one of the values in statusChoices; a raw "On Delivery" would
    // match none of them.
    m_status = normalizeStatus(r.status);
    m_submission.restart();
    Q_EMIT changed();
}

// Leaves the fields as they are, since startAdd and startEdit set them all again. A save already
// sent goes on, but its answer no longer affects the form.
void RestaurantDeliveryExecutiveForm::dismiss()
{
    ++m_session;
    m_submission.restart();
    Q_EMIT changed();
}

// Returns the first problem found, and an empty text when the form may be sent. A name or phone
// made of spaces counts as missing.
QString RestaurantDeliveryExecutiveForm::check() const
{
    if (m_name.trimmed().isEmpty())
        return QStringLiteral("Please enter executive name");
    if (m_phone.trimmed().isEmpty())
        return QStringLiteral("Please enter phone number");
    return PeopleDomain::phoneProblem(m_phone);
}

// Drops submit's result, as the form reports the outcome itself; the form is a parameter for the
// reason given in confirmDelete.
void RestaurantDeliveryExecutiveForm::save()
{
    DomainBase::startDetached(
        [](RestaurantDeliveryExecutiveForm *f) -> QCoro::Task<> { (void)co_await f->submit(); }(this),
        "saveDeliveryExecutive");
}

QCoro::Task<bool> RestaurantDeliveryExecutiveForm::submit()
{
    if (!m_rights.enforce(RestaurantDeliveryModel::managePermission))
        co_return false;
    // The permission and the fields are checked before m_submission.begin, so a try that fails
    // here does not use up this opening's save.
    const QString problem = check();
    if (!problem.isEmpty()) {
        RestaurantSnackbar::error(problem);
        co_return false;
    }
    // The request and the messages use these copies, because startAdd or startEdit may refill the
    // fields during the wait.
    const QString name = m_name.trimmed();
    const QString phone = m_phone.trimmed();
    const QString code = m_phoneCode;
    const QString status = m_status;
    const std::optional<QString> editing = m_editingId;
    const QString stored = m_storedPhone;
    const quint64 session = m_session;
    QPointer<RestaurantDeliveryExecutiveForm> self(this);
    PeopleDomain *people = &m_people;
    // One save per opening: not while it is sent, nor once it was accepted.
    if (!m_submission.begin())
        co_return false;
    // Lets the bound properties follow the submission, which has just begun.
    Q_EMIT changed();
    bool accepted = false;
    if (editing) {
        const QString id = *editing;
        accepted = co_await people->updateDeliveryExecutive(id, name, phone, code, status, stored);
    } else {
        accepted = co_await people->addDeliveryExecutive(name, phone, code, status);
    }
    // The pointer is tested first, as m_session may be read only while the form exists. The caller
    // still gets the server's answer, but no message is shown and nothing is closed.
    if (!self || session != m_session)
        co_return accepted;
    // Must come after the session test: otherwise a late answer would end the submission of a
    // newer opening.
    m_submission.end(accepted);
    Q_EMIT changed();
    // After a refusal the form stays open with what the user typed.
    if (accepted) {
        RestaurantSnackbar::success(editing ? QStringLiteral("Updated details for ") + name
                                            : name + QStringLiteral(" added to delivery executives list"));
        Q_EMIT closeRequested();
    }
    co_return accepted;
}

// Goes from label to status to colour, so the dot matches the badges of the riders the chip
// selects: "Inactive" gives the red of an inactive badge. "All" has no status and gives an empty
// text.
QString RestaurantDeliveryModel::chipDotColor(const QString &chipLabel)
{
    const QString status = quenmora::delivery::filterValue(chipLabel);
    return status.isEmpty() ? QString() : quenmora::delivery::statusColor(status);
}
