/*
 * Holds the fields of one table being added or edited and carries them to the floor controller as
 * a create, update or delete request. openForAdd or openForEdit fills the fields and starts
 * loading the areas; when the areas change, pickArea runs again and keeps or replaces the chosen
 * one. save asks for the permission, checks the fields, takes the submission and then starts the
 * request in a free coroutine, whose answer returns through a guarded pointer. An empty m_tableId
 * means "add" throughout, so it must be set before anything asks isEdit.
 */
#include "restaurant/views/tables/RestaurantTableForm.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

namespace {

// The request and its banner run on after the form is gone: they hold only the domains
// (which live for the run) and copies of the values.
QCoro::Task<bool> sendTableForm(FloorDomain *floor, CartDomain *cart, QString tableId, QString areaId, int capacity,
                                QString code, QString status, std::optional<int> availability)
{
    const quenmora::wire::Json area(quenmora::wire::toUtf8(areaId));
    bool ok = false;
    // An empty id means a new table. runSave passes an availability only for an edit, so there is
    // none to apply here.
    if (tableId.isEmpty()) {
        ok = co_await floor->createTableApi(area, capacity, code, status);
        if (ok)
            RestaurantSnackbar::success(QStringLiteral("Table \"%1\" added successfully").arg(code));
        co_return ok;
    }
    ok = co_await floor->updateTableApi(area, capacity, tableId, status, code);
    // A refused update ends here, before the local status and the banner, so this client shows
    // nothing the server did not take.
    if (!ok)
        co_return false;
    // The availability chosen in the form holds on this client until the next load.
    if (availability)
        cart->setTableStatus(tableId, TableStatus(*availability));
    RestaurantSnackbar::success(QStringLiteral("Table \"%1\" updated successfully").arg(code));
    co_return true;
}

// The id and code are taken by value, so they live in the coroutine's own frame; references would
// follow the form if it were opened for another table while the request runs.
QCoro::Task<bool> sendTableDelete(FloorDomain *floor, QString tableId, QString code)
{
    const bool ok = co_await floor->deleteTableApi(tableId);
    if (ok)
        RestaurantSnackbar::success(QStringLiteral("Table \"%1\" deleted successfully").arg(code));
    co_return ok;
}

}  // namespace

RestaurantTableForm::RestaurantTableForm(QObject *parent)
    : RestaurantTableForm(quenmora::views::appDomains(), parent)
{
}

RestaurantTableForm::RestaurantTableForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent),
      m_cart(domains.cart),
      m_floor(domains.floor),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); })
{
    // The area is picked before the signal goes out, so a view that reads the new choices finds an
    // areaId that belongs to them.
    auto areas = [this] {
        pickArea();
        Q_EMIT areasChanged();
    };
    connect(m_floor.areasModel(), &RestaurantListModel::changed, this, areas);
    connect(&m_floor, &FloorDomain::areasFromServerChanged, this, areas);
    // Loading changes only the notice and areasLoading, not the choices, so no area is picked
    // here.
    connect(&m_floor, &FloorDomain::isAreasLoadingChanged, this, &RestaurantTableForm::areasChanged);
}

QString RestaurantTableForm::title() const { return isEdit() ? QStringLiteral("Edit Table") : QStringLiteral("Add Table"); }

QVariantList RestaurantTableForm::areaChoices() const
{
    QVariantList out;
    // Areas that did not come from the server are not offered. The empty list also turns canSave
    // off, and with it save.
    if (!m_floor.areasFromServer())
        return out;
    for (const RestaurantArea &a : m_floor.areas().items())
        out.append(QVariantMap{{QStringLiteral("id"), a.id}, {QStringLiteral("name"), a.name}});
    return out;
}

void RestaurantTableForm::setAreaId(const QString &v)
{
    // Setting the same value emits nothing, which keeps a two-way binding from echoing back and
    // forth. The other setters do the same.
    if (v == m_areaId)
        return;
    m_areaId = v;
    Q_EMIT fieldsChanged();
}

void RestaurantTableForm::setCode(const QString &v)
{
    if (v == m_code)
        return;
    m_code = v;
    Q_EMIT fieldsChanged();
}

void RestaurantTableForm::setCapacity(const QString &v)
{
    if (v == m_capacity)
        return;
    m_capacity = v;
    Q_EMIT fieldsChanged();
}

void RestaurantTableForm::setActive(bool v)
{
    if (v == m_active)
        return;
    m_active = v;
    Q_EMIT fieldsChanged();
}

void RestaurantTableForm::setAvailability(int v)
{
    if (v == m_availability)
        return;
    m_availability = v;
    Q_EMIT fieldsChanged();
}

bool RestaurantTableForm::canSave() const { return !areaChoices().isEmpty(); }

QString RestaurantTableForm::areaNotice() const
{
    // The notice waits for the load: it is empty while areas are on their way and appears only
    // when loading has ended with none to choose.
    return canSave() || areasLoading() ? QString() : QStringLiteral("Add an area first");
}

// A reload while choices are already there does not count as loading, so the form stays usable
// during it.
bool RestaurantTableForm::areasLoading() const { return m_floor.isAreasLoading() && !canSave(); }

QString RestaurantTableForm::deleteMessage() const
{
    return QStringLiteral("Are you sure you want to delete table \"%1\"? This action cannot be undone.").arg(m_tableCode);
}

void RestaurantTableForm::pickArea()
{
    const QVariantList choices = areaChoices();
    for (const QVariant &c : choices) {
        // A choice that is still offered stays, so areas arriving late do not undo what the user
        // picked.
        if (c.toMap().value(QStringLiteral("id")).toString() == m_areaId && !m_areaId.isEmpty())
            return;
    }
    QString chosen;
    // An edited table starts in its own area. The name, in any case, or the id is enough, and the
    // first area that fits either way is taken.
    if (isEdit()) {
        for (const QVariant &c : choices) {
            const QVariantMap m = c.toMap();
            if (m.value(QStringLiteral("name")).toString().compare(m_tableAreaName, Qt::CaseInsensitive) == 0
                || (!m_tableAreaId.isEmpty() && m.value(QStringLiteral("id")).toString() == m_tableAreaId)) {
                chosen = m.value(QStringLiteral("id")).toString();
                break;
            }
        }
    }
    // An add form, or a table whose area is no longer offered, gets the first area. Without
    // choices the id becomes empty, which check refuses.
    if (chosen.isEmpty() && !choices.isEmpty())
        chosen = choices.first().toMap().value(QStringLiteral("id")).toString();
    setAreaId(chosen);
}

void RestaurantTableForm::openForAdd()
{
    // Restarted before openedChanged goes out, because saving is read from it on that signal.
    m_submission.restart();
    m_tableId.clear();
    m_tableCode.clear();
    m_tableAreaName.clear();
    m_tableAreaId.clear();
    // Cleared so that pickArea cannot keep the area left from the previous opening.
    m_areaId.clear();
    m_code.clear();
    m_capacity = QStringLiteral("4");
    m_active = true;
    // Both start equal; runSave compares them to see whether the user changed the availability.
    m_availability = m_openedAvailability = int(TableStatus::available);
    m_codeError.clear();
    m_capacityError.clear();
    pickArea();
    // The signals wait until all fields are set, so bindings do not read a mix of this opening and
    // the last.
    Q_EMIT openedChanged();
    Q_EMIT fieldsChanged();
    Q_EMIT errorsChanged();
    Q_EMIT areasChanged();
    // The form does not wait for the load. The answer arrives through the handlers connected in
    // the constructor, which pick the area again.
    DomainBase::startDetached(m_floor.fetchAreasApi(), "fetchAreasApi");
}

bool RestaurantTableForm::openForEdit(const QString &tableId)
{
    // The table is looked up before any field is touched, so a false result leaves the form as it
    // was.
    const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    if (i < 0 || tableId.isEmpty())
        return false;
    m_submission.restart();
    // This refers into the controller's list, so the values are copied out before the fetch below
    // can change that list.
    const RestaurantTable &t = m_floor.tables().at(i);
    m_tableId = t.id;
    m_tableCode = t.tableCode;
    m_tableAreaName = t.areaName;
    m_tableAreaId = t.areaIdText().value_or(QString());
    // Left empty so that pickArea looks for the table's own area, using the name and id just
    // copied.
    m_areaId.clear();
    m_code = t.tableCode;
    m_capacity = QString::number(t.seatingCapacity);
    m_active = t.isActive;
    m_availability = m_openedAvailability = int(t.status);
    m_codeError.clear();
    m_capacityError.clear();
    pickArea();
    Q_EMIT openedChanged();
    Q_EMIT fieldsChanged();
    Q_EMIT errorsChanged();
    Q_EMIT areasChanged();
    DomainBase::startDetached(m_floor.fetchAreasApi(), "fetchAreasApi");
    return true;
}

bool RestaurantTableForm::check()
{
    // Both fields are checked before anything is returned, so both messages can show at once; a
    // field that is now right loses its old message.
    m_codeError = quenmora::tables::tableCodeError(m_code);
    m_capacityError = quenmora::tables::capacityError(m_capacity);
    Q_EMIT errorsChanged();
    // A missing area sets no field message; areaNotice speaks for that case.
    return m_codeError.isEmpty() && m_capacityError.isEmpty() && canSave() && !m_areaId.isEmpty();
}

QCoro::Task<bool> RestaurantTableForm::runSave()
{
    // Checked again for callers that await this directly instead of going through save. The lambda
    // captures nothing, so its coroutine needs nothing from it after it is gone.
    if (!check())
        return []() -> QCoro::Task<bool> { co_return false; }();
    std::optional<int> availability;
    // Passed on only when changed since opening: a table opened as available and saved as
    // available leaves the cart's status alone, even if the code or capacity was edited.
    if (isEdit() && m_availability != m_openedAvailability)
        availability = m_availability;
    // The values are copied into the coroutine here, so later edits in the form do not reach a
    // request already sent.
    return sendTableForm(&m_floor, &m_cart, m_tableId, m_areaId, quenmora::tables::capacityValue(m_capacity),
                         m_code.trimmed(), m_active ? QStringLiteral("active") : QStringLiteral("inactive"),
                         availability);
}

bool RestaurantTableForm::canDelete() const { return m_rights.allows(quenmora::tables::deletePermission); }

bool RestaurantTableForm::save()
{
    if (!m_rights.enforce(isEdit() ? quenmora::tables::updatePermission : quenmora::tables::createPermission))
        return false;
    // Comes before the submission is taken, so a failed check does not use up the one save of this
    // opening.
    if (!check())
        return false;
    // One save per opening: a tap while the dialog closes sends nothing more.
    if (!m_submission.begin())
        return false;
    Q_EMIT openedChanged();
    QCoro::Task<bool> task = runSave();
    task.then(
        [self = QPointer(this)](bool accepted) {
            // The form may have been destroyed while the request ran; the guarded pointer is then
            // null.
            if (!self)
                return;
            // The submission is ended before the signal, so that saving already has its new value
            // when the views read it.
            self->m_submission.end(accepted);
            Q_EMIT self->openedChanged();
            if (accepted)
                Q_EMIT self->closeRequested();
        },
        [](const std::exception &e) { qWarning() << "table save error:" << e.what(); });
    // True says only that the request was started; the server's answer comes through
    // closeRequested.
    return true;
}

QCoro::Task<bool> RestaurantTableForm::runDelete() { return sendTableDelete(&m_floor, m_tableId, m_tableCode); }

void RestaurantTableForm::confirmDelete()
{
    // The add form has no table id, so nothing is sent from it and no permission is asked for.
    if (m_tableId.isEmpty() || !m_rights.enforce(quenmora::tables::deletePermission))
        return;
    DomainBase::startDetached(runDelete(), "deleteTableApi");
}
