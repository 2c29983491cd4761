/*
 * Drives the customers screen from the people domain: a searchable list, an add and edit form, one
 * customer's order history and a CSV import. Each part reads or changes customers through that
 * domain, and server work runs in coroutines started detached, so the user interface does not
 * wait. The form, history and import can be destroyed while a reply is pending, so they watch
 * themselves with a QPointer and touch no member after the wait until it has been checked. The
 * list rebuilds its index when the domain's customers change.
 */
#include "restaurant/views/customers/RestaurantCustomersModel.h"

#include "restaurant/core/CountText.h"
#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

using namespace quenmora::customers;

// ---------------------------------------------------------------------------------------------
// The list

RestaurantCustomersModel::RestaurantCustomersModel(QObject *parent)
    : RestaurantCustomersModel(quenmora::views::appDomains(), parent)
{
}

RestaurantCustomersModel::RestaurantCustomersModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantSearchListModel(parent), m_people(domains.people),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the customers"), this))
{
    // The second argument tells the notice whether there are customers to show, whatever the state
    // of the load.
    const auto showLoads = [this] { m_loadNotice->show(m_people.customersLoad(), !m_people.customers().isEmpty()); };
    // The index is connected before the load notice, so the rows are already rebuilt when the
    // notice updates for the same change.
    connect(m_people.customersModel(), &RestaurantListModel::changed, this, &RestaurantCustomersModel::reindex);
    connect(m_people.customersModel(), &RestaurantListModel::changed, this, showLoads);
    connect(
        &m_people, &PeopleDomain::isCustomersLoadingChanged, this, &RestaurantCustomersModel::listChanged);
    connect(&m_people, &PeopleDomain::customersLoadChanged, this, showLoads);
    // The header's and footer's counts follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantCustomersModel::listChanged);
    // The domain may have loaded its customers before this model existed, and no signal would come
    // for that, so both are brought up to date here.
    showLoads();
    reindex();
}

int RestaurantCustomersModel::sourceSize() const { return int(m_people.customers().size()); }

QStringList RestaurantCustomersModel::searchTexts(int sourceRow) const
{
    // The row is a position in the domain's full list, not in the filtered one.
    return customerSearchTexts(m_people.customers().at(sourceRow));
}

QHash<int, QByteArray> RestaurantCustomersModel::roleNames() const
{
    return {{RecordRole, "record"},     {NameRole, "name"},       {EmailRole, "email"},
            {EmailCellRole, "emailCell"}, {PhoneRole, "phone"},   {PhoneCellRole, "phoneCell"},
            {OrdersRole, "orders"},     {SpendTextRole, "spendText"}, {InitialRole, "initial"}};
}

QVariant RestaurantCustomersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // The view's row counts filtered rows; sourceRow() turns it into a position in the full list.
    // Reading the list with the view's row would show the wrong customer during a search.
    const RestaurantCustomer &r = m_people.customers().at(sourceRow(index.row()));
    switch (role) {
    case RecordRole:
        return QVariant::fromValue(r);
    case NameRole:
        return r.name;
    case EmailRole:
        return r.email;
    case EmailCellRole:
        // The cell role puts a dash for an empty value, while the plain role keeps it empty for
        // code that needs the real e-mail. The phone roles are split the same way.
        return r.email.isEmpty() ? QStringLiteral("—") : r.email;
    case PhoneRole:
        return r.phone;
    case PhoneCellRole:
        return r.phone.isEmpty() ? QStringLiteral("—") : r.phone;
    case OrdersRole:
        return r.totalOrders;
    case SpendTextRole:
        return spendText(r);
    case InitialRole:
        return initialOf(r.name, QLatin1Char('C'));
    default:
        return {};
    }
}

int RestaurantCustomersModel::loadedCount() const { return int(m_people.customers().size()); }
QString RestaurantCustomersModel::loadedCountText() const { return m_loadNotice->countText(QString::number(loadedCount())); }
// True while customers load and there are none to show yet; refreshing() is also true when a load
// runs behind rows already present.
bool RestaurantCustomersModel::loadingOnly() const
{
    return m_people.isCustomersLoading() && m_people.customers().isEmpty();
}
bool RestaurantCustomersModel::refreshing() const { return m_people.isCustomersLoading(); }


QString RestaurantCustomersModel::footerShownText() const
{
    // While it is unknown whether there are customers, the footer stays empty instead of claiming
    // zero.
    if (m_loadNotice->listUnknown())
        return QString();
    return QStringLiteral("Showing ") + quenmora::counts::counted(count(), QStringLiteral("customer"), QStringLiteral("customers"));
}

QString RestaurantCustomersModel::footerTotalText() const
{
    // This counts the rows that pass the search, as the text beside it does; loadedCount() is the
    // unfiltered number.
    return m_loadNotice->countText(QStringLiteral("Total: ")
                                   + quenmora::counts::counted(count(), QStringLiteral("Customer"), QStringLiteral("Customers")));
}

void RestaurantCustomersModel::open() { DomainBase::startDetached(m_people.fetchCustomersApi(), "fetchCustomersApi"); }

void RestaurantCustomersModel::refresh()
{
    // A refresh during a running load is ignored, so repeated taps start no second request.
    if (m_people.isCustomersLoading())
        return;
    // An empty search is sent as no search at all, not as an empty text.
    const std::optional<QString> search = searchKey().isEmpty() ? std::nullopt : std::optional<QString>(searchKey());
    DomainBase::startDetached(m_people.fetchCustomersApi(search), "fetchCustomersApi");
}

QString RestaurantCustomersModel::exportCsv()
{
    QList<RestaurantCustomer> shown;
    shown.reserve(count());
    // Exports just the rows the search leaves, in the order shown. The positions point into the
    // full list.
    for (int position : shownRows())
        shown.append(m_people.customers().at(position));
    const QString text = customersCsv(shown);
    RestaurantClipboard::setText(text);
    RestaurantSnackbar::success(QStringLiteral("Customer list exported to CSV (Copied to clipboard)"));
    return text;
}

QVariant RestaurantCustomersModel::customerAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return QVariant::fromValue(m_people.customers().at(sourceRow(row)));
}

QString RestaurantCustomersModel::deleteQuestion(const QVariant &customer)
{
    return QStringLiteral("Are you sure you want to delete \"") + customer.value<RestaurantCustomer>().name
           + QStringLiteral("\"? This action cannot be undone.");
}

void RestaurantCustomersModel::deleteCustomer(const QVariant &customer)
{
    const RestaurantCustomer r = customer.value<RestaurantCustomer>();
    // Without the right nothing is sent. The check stands here so that it holds whichever control
    // asked for the delete.
    if (!m_rights.enforce(deletePermission))
        return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would belong to the temporary lambda and be gone after the first
    // suspension, and r ends with this method. The wrapper also drops the call's result.
    DomainBase::startDetached(
        [](PeopleDomain *people, QString id, QString name) -> QCoro::Task<> {
            (void)co_await people->deleteCustomerApi(id, name);
        }(&m_people, r.id, r.name),
        "deleteCustomerApi");
}

// ---------------------------------------------------------------------------------------------
// The add and edit form

RestaurantCustomerForm::RestaurantCustomerForm(QObject *parent)
    : RestaurantCustomerForm(quenmora::views::appDomains(), parent)
{
}

RestaurantCustomerForm::RestaurantCustomerForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_people(domains.people), m_rights(domains.admin, this, {})
{
}

QString RestaurantCustomerForm::title() const
{
    return isEdit() ? QStringLiteral("Edit Customer") : QStringLiteral("Add Customer");
}

QString RestaurantCustomerForm::saveText() const
{
    return isEdit() ? QStringLiteral("Update Customer") : QStringLiteral("Save Customer");
}

void RestaurantCustomerForm::startAdd()
{
    // Makes the form ready to save again, since a submission from the previous opening would
    // otherwise still count.
    m_submission.restart();
    m_editing.reset();
    m_name.clear();
    m_phone.clear();
    m_email.clear();
    m_address.clear();
    Q_EMIT changed();
}

void RestaurantCustomerForm::startEdit(const QVariant &customer)
{
    m_submission.restart();
    // The form works on its own copy, so a list reload while the dialog is open does not alter
    // what is being edited.
    m_editing = customer.value<RestaurantCustomer>();
    m_name = m_editing->name;
    m_phone = m_editing->phone;
    m_email = m_editing->email;
    m_address = m_editing->address;
    Q_EMIT changed();
}

// Returns the first problem as a message, or an empty text when the form may be sent. An edit may
// leave name or phone blank because submit() fills in the stored values.
QString RestaurantCustomerForm::check() const
{
    if (!isEdit() && (m_name.trimmed().isEmpty() || m_phone.trimmed().isEmpty()))
        return QStringLiteral("Name and phone are required");
    return PeopleDomain::phoneProblem(m_phone);
}

void RestaurantCustomerForm::save()
{
    // The form is passed as a parameter, not captured, because the lambda is gone once the
    // coroutine has suspended.
    DomainBase::startDetached([](RestaurantCustomerForm *f) -> QCoro::Task<> { (void)co_await f->submit(); }(this),
                              "saveCustomer");
}

// Sends the form and returns whether the server accepted it. The right and the fields are checked
// before the submission begins, so a refused attempt does not use up the one save per opening.
QCoro::Task<bool> RestaurantCustomerForm::submit()
{
    if (!m_rights.enforce(isEdit() ? RestaurantCustomersModel::updatePermission : RestaurantCustomersModel::createPermission))
        co_return false;
    const QString problem = check();
    if (!problem.isEmpty()) {
        RestaurantSnackbar::error(problem);
        co_return false;
    }
    // What the request needs is copied into locals before the wait, since the fields belong to a
    // form that may be closed and destroyed meanwhile.
    PeopleDomain *people = &m_people;
    const QString email = m_email.trimmed();
    const QString address = m_address.trimmed();
    const std::optional<RestaurantCustomer> editing = m_editing;
    QString name = m_name.trimmed();
    QString phone = m_phone.trimmed();
    if (editing) {
        // A field left blank keeps what the customer has.
        if (name.isEmpty())
            name = editing->name;
        if (phone.isEmpty())
            phone = editing->phone;
    }
    // One save per opening: a tap while the dialog closes sends nothing more.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT changed();
    QPointer<RestaurantCustomerForm> self(this);
    bool accepted = false;
    if (!editing) {
        accepted = co_await people->addCustomerApi(name, phone, email, address);
    } else {
        const QString id = editing->id;
        // The phone as it was before editing goes along with the new one.
        const QString stored = editing->phone;
        accepted = co_await people->updateCustomerApi(id, name, phone, email, address, stored);
    }
    // If the form is gone there is no state left to update, but the result is still returned to
    // the caller.
    if (self) {
        // The outcome must be recorded before changed is emitted, so that bindings reading it see
        // the finished state.
        m_submission.end(accepted);
        Q_EMIT changed();
        // The dialog closes once the server has the customer; otherwise it keeps what was typed.
        if (accepted)
            Q_EMIT closeRequested();
    }
    co_return accepted;
}

// ---------------------------------------------------------------------------------------------
// Order history

RestaurantCustomerHistory::RestaurantCustomerHistory(QObject *parent)
    : RestaurantCustomerHistory(quenmora::views::appDomains(), parent)
{
}

RestaurantCustomerHistory::RestaurantCustomerHistory(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_people(domains.people)
{
}

// The list is flat, so a valid parent has no rows beneath it.
int RestaurantCustomerHistory::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QHash<int, QByteArray> RestaurantCustomerHistory::roleNames() const
{
    return {{NumberRole, "numberText"}, {DateRole, "dateText"}, {AmountRole, "amountText"}, {TagsRole, "tags"}};
}

QVariant RestaurantCustomerHistory::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_orders.size())
        return {};
    const CustomerOrder &o = m_orders.at(index.row());
    switch (role) {
    case NumberRole:
        return orderNumberText(o);
    case DateRole:
        return orderDateText(o);
    case AmountRole:
        return orderAmountText(o);
    case TagsRole:
        return orderTags(o);
    default:
        return {};
    }
}

QString RestaurantCustomerHistory::initial() const { return initialOf(m_customer.name, QLatin1Char('C')); }
QString RestaurantCustomerHistory::totalSpentText() const { return quenmora::customers::totalSpentText(m_customer); }
QString RestaurantCustomerHistory::averageText() const { return averageOrderText(m_customer); }

QString RestaurantCustomerHistory::loadingText() const
{
    return QStringLiteral("Loading orders for ") + m_customer.name + QStringLiteral("...");
}

void RestaurantCustomerHistory::start(const QVariant &customer)
{
    // The customer is handed over by value, so the coroutine keeps its own copy however long the
    // request takes.
    DomainBase::startDetached(load(customer.value<RestaurantCustomer>()), "fetchCustomerOrdersApi");
}

// Shows the customer with an empty, loading list at once, then fills in the orders when the reply
// comes.
QCoro::Task<> RestaurantCustomerHistory::load(RestaurantCustomer customer)
{
    // Numbers each load so a late reply can be recognised. If customer A's load is 1 and B is
    // opened before it answers, the count is 2 and A's orders are dropped.
    const quint64 session = ++m_session;
    beginResetModel();
    m_customer = customer;
    // The former customer's orders go in the same reset that brings in the new name, so the two
    // are not shown together.
    m_orders.clear();
    m_loading = true;
    endResetModel();
    Q_EMIT changed();
    QPointer<RestaurantCustomerHistory> self(this);
    const QString id = customer.id;
    QList<CustomerOrder> fetched = co_await m_people.fetchCustomerOrdersApi(id);
    // The object is checked first, because m_session is a member and may not be read once the
    // object is gone.
    if (!self || session != m_session)
        co_return;
    beginResetModel();
    // When the reply holds no orders, those that came with the customer record are shown.
    m_orders = fetched.isEmpty() ? m_customer.orders : fetched;
    m_loading = false;
    endResetModel();
    Q_EMIT changed();
}

// Raising the number makes a reply still under way count as outdated, so it no longer changes the
// list.
void RestaurantCustomerHistory::finish() { ++m_session; }

// ---------------------------------------------------------------------------------------------
// Import

RestaurantCustomerImport::RestaurantCustomerImport(QObject *parent)
    : RestaurantCustomerImport(quenmora::views::appDomains(), parent)
{
}

RestaurantCustomerImport::RestaurantCustomerImport(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_people(domains.people)
{
}

void RestaurantCustomerImport::reset()
{
    // A running import keeps its file and progress, even if the dialog is closed and opened again.
    if (m_running)
        return;
    m_fileName.clear();
    m_file = {};
    m_resultText.clear();
    m_refusals.clear();
    Q_EMIT changed();
}

void RestaurantCustomerImport::pickFile() { DomainBase::startDetached(pick(), "pickCustomerFile"); }

QCoro::Task<> RestaurantCustomerImport::pick()
{
    quenmora::platform::FilePicking *picker = quenmora::platform::filePicking();
    // Without a file picker on this platform nothing happens, nor while an import is running.
    if (!picker || m_running)
        co_return;
    QPointer<RestaurantCustomerImport> self(this);
    const QString title = QStringLiteral("Import Customers");
    const QStringList filters{QStringLiteral("Comma-separated files (*.csv)")};
    const quenmora::platform::PickResult result = co_await picker->pickFile(title, filters);
    if (!self)
        co_return;
    if (result.status == quenmora::platform::PickResult::Status::Failed) {
        RestaurantSnackbar::error(QStringLiteral("Could not open the file: ") + result.error);
        co_return;
    }
    // With any other status, neither failed nor picked, the file chosen before stays as it is.
    if (result.status == quenmora::platform::PickResult::Status::Picked)
        readFile(result.path);
}

// Checks the file type, then that it opens, then its size, and reads it last. A refused file still
// sets its name and an error with no rows, so the dialog can say which file failed and why.
void RestaurantCustomerImport::readFile(const QString &path)
{
    // The limit is 2,097,152 bytes; a file of exactly that size is still read. The check comes
    // before readAll(), so a huge file is not pulled into memory.
    constexpr qint64 maxBytes = 2 * 1024 * 1024;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    m_resultText.clear();
    m_refusals.clear();
    // The last suffix decides, in any letter case: list.CSV passes, list.csv.xlsx does not.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0) {
        m_fileName = name;
        m_file = {{}, QStringLiteral("Only comma-separated (.csv) files can be read: save the sheet as CSV first.")};
    } else if (!file.open(QIODevice::ReadOnly)) {
        m_fileName = name;
        m_file = {{}, QStringLiteral("The file could not be opened: ") + file.errorString()};
    } else if (file.size() > maxBytes) {
        m_fileName = name;
        m_file = {{}, QStringLiteral("The file is larger than 2 MB.")};
    } else {
        readText(QString::fromUtf8(file.readAll()), name);
        // readText() has already emitted changed, so returning here avoids a second signal.
        return;
    }
    Q_EMIT changed();
}

// Takes over new file content and clears the results of the previous import, which would otherwise
// appear under the new file's name.
void RestaurantCustomerImport::readText(const QString &text, const QString &fileName)
{
    m_fileName = fileName;
    m_file = readImport(text);
    m_resultText.clear();
    m_refusals.clear();
    Q_EMIT changed();
}

void RestaurantCustomerImport::startImport() { DomainBase::startDetached(runImport(), "importCustomers"); }

// Sends the usable rows in one request, then merges the server's answers with the rows refused
// here into one report in file order.
QCoro::Task<> RestaurantCustomerImport::runImport()
{
    if (!canImport())
        co_return;
    // Set before the wait, so reset() and pick() do nothing until the report is ready.
    m_running = true;
    m_refusals.clear();
    m_resultText.clear();
    Q_EMIT changed();

    // Rows without a name or phone are refused here; the others go to the server.
    const QList<ImportRow> rows = m_file.rows;
    QList<QStringList> sent;
    // Remembers which file row each sent row came from. If the second of three rows lacks a phone,
    // this holds 0 and 2, and the server's second answer belongs to row index 2.
    QList<int> sentIndex;
    // One reason for each row, in file order. A reason still empty at the end means the row was
    // imported.
    QStringList reasons(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const ImportRow &r = rows.at(i);
        if (r.name.isEmpty() || r.phone.isEmpty()) {
            reasons[i] = QStringLiteral("Name and phone are required");
            continue;
        }
        sent.append({r.name, r.phone, r.email, r.address});
        sentIndex.append(i);
    }
    QPointer<RestaurantCustomerImport> self(this);
    PeopleDomain *people = &m_people;
    QStringList outcome;
    // When no row is usable the server is not asked, and the report lists the local refusals
    // alone.
    if (!sent.isEmpty()) {
        QCoro::Task<QStringList> task = people->importCustomersApi(sent);
        outcome = co_await std::move(task);
    }
    if (!self)
        co_return;
    // Puts the answers back in their file rows. Should the server return fewer answers than rows
    // sent, the rest count as refused, not as imported.
    for (int k = 0; k < sentIndex.size(); ++k)
        reasons[sentIndex.at(k)] = k < outcome.size() ? outcome.at(k) : QStringLiteral("Not sent");

    int imported = 0;
    QStringList refusals;
    for (int i = 0; i < rows.size(); ++i) {
        if (reasons.at(i).isEmpty()) {
            ++imported;
            continue;
        }
        const ImportRow &r = rows.at(i);
        // Name and reason are filled in by one call, so a percent sign and digit in a customer's
        // name are not taken for a placeholder. A row might read: Row 3 (no name): Name and phone
        // are required.
        refusals.append(QStringLiteral("Row %1 (%2): %3")
                            .arg(r.line)
                            .arg(r.name.isEmpty() ? QStringLiteral("no name") : r.name, reasons.at(i)));
    }
    // Running ends before changed is emitted, so the controls bound to it see the import as
    // finished together with its result.
    m_running = false;
    m_refusals = refusals;
    // The total counts the rows refused here too. With three rows and one refused, it reads "2 of
    // 3 customers imported; 1 refused".
    m_resultText = QStringLiteral("%1 of %2 customers imported").arg(imported).arg(rows.size());
    if (!refusals.isEmpty())
        m_resultText += QStringLiteral("; %1 refused").arg(refusals.size());
    Q_EMIT changed();
    // A single refusal already makes the message a warning, and so does an import where nothing
    // got through.
    if (refusals.isEmpty())
        RestaurantSnackbar::success(m_resultText);
    else
        RestaurantSnackbar::warning(m_resultText);
}
