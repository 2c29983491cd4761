/*
 * Holds the state of one area dialog and sends its create, update or delete. An open call sets the
 * fields and restarts the submission; save() or confirmDelete() then checks the right and starts
 * runSave() or runDelete() detached. Both pass their request to finish(), which waits for the
 * answer, frees or closes the submission and emits finished(ok). An empty area id is what makes
 * the form an add form.
 */
#include "restaurant/views/areas/RestaurantAreaForm.h"

#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/areas/RestaurantAreasRules.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QPointer>

RestaurantAreaForm::RestaurantAreaForm(QObject *parent)
    : RestaurantAreaForm(quenmora::views::appDomains(), parent)
{
}

RestaurantAreaForm::RestaurantAreaForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_floor(domains.floor), m_rights(domains.admin, this, {})
{
}

QString RestaurantAreaForm::title() const { return isEdit() ? QStringLiteral("Edit Area") : QStringLiteral("Add Area"); }

QString RestaurantAreaForm::hint() const
{
    return isEdit() ? QStringLiteral("e.g. Ground Floor, Rooftop") : QStringLiteral("e.g. Ground Floor, Rooftop, Terrace");
}

// An error already shown stays until the next save or opening; typing does not clear it.
void RestaurantAreaForm::setName(const QString &v)
{
    if (v == m_name)
        return;
    m_name = v;
    Q_EMIT nameChanged();
}

// Names the area as it was opened, not as the name field has been edited since.
QString RestaurantAreaForm::deleteMessage() const
{
    // The server deletes only an area without tables.
    return QStringLiteral("Are you sure you want to delete \"%1\"? An area that still has tables is not deleted: "
                          "move or delete its tables first.")
        .arg(m_areaName);
}

// Clearing the id turns the form into an add form. The signals come after all fields are set, so
// that a binding does not read a mix of the old and the new area.
void RestaurantAreaForm::openForAdd()
{
    m_areaId.clear();
    m_areaName.clear();
    m_name.clear();
    m_nameError.clear();
    m_submission.restart();
    Q_EMIT busyChanged();
    Q_EMIT openedChanged();
    Q_EMIT nameChanged();
    Q_EMIT nameErrorChanged();
}

void RestaurantAreaForm::openForEdit(const QString &areaId, const QString &name)
{
    m_areaId = areaId;
    m_areaName = name;
    m_name = name;
    m_nameError.clear();
    m_submission.restart();
    Q_EMIT busyChanged();
    Q_EMIT openedChanged();
    Q_EMIT nameChanged();
    Q_EMIT nameErrorChanged();
}

QCoro::Task<bool> RestaurantAreaForm::finish(QCoro::Task<bool> request, QString successText)
{
    // The form may be destroyed while the request runs. The guarded pointer turns null then, and
    // no member may be touched after the wait before it is tested.
    QPointer<RestaurantAreaForm> self(this);
    const bool ok = co_await std::move(request);
    // A dialog closed meanwhile shows nothing more.
    if (!self)
        co_return ok;
    // Ended before busyChanged, since busy() reads the submission.
    m_submission.end(ok);
    Q_EMIT busyChanged();
    Q_EMIT finished(ok);
    // After finished(ok) only locals are used, so this part does not depend on the form.
    if (ok)
        RestaurantSnackbar::success(successText);
    co_return ok;
}

// Not a coroutine itself: the checks and the busy flag are done before a task is returned. The
// refusals come from a lambda without captures, which leaves its coroutine nothing to lose when
// the lambda object goes.
QCoro::Task<bool> RestaurantAreaForm::runSave()
{
    m_nameError = quenmora::areas::nameError(m_name);
    Q_EMIT nameErrorChanged();
    if (!m_nameError.isEmpty())
        return []() -> QCoro::Task<bool> { co_return false; }();
    const QString name = m_name.trimmed();
    // Holds for an edit only; an add sends no id of an existing area. It stands before begin(), as
    // a refusal after it would leave the submission begun with no end() to follow.
    if (isEdit() && !quenmora::areas::serverAreasLoaded(m_floor))
        return []() -> QCoro::Task<bool> { co_return false; }();
    // One save per opening: not while it is sent, nor once it was accepted.
    if (!m_submission.begin())
        return []() -> QCoro::Task<bool> { co_return false; }();
    Q_EMIT busyChanged();
    if (!isEdit())
        return finish(m_floor.createAreaApi(name), QStringLiteral("Area \"%1\" added successfully").arg(name));
    const quenmora::wire::Json id(quenmora::wire::toUtf8(m_areaId));
    return finish(m_floor.updateAreaApi(id, name), QStringLiteral("Area updated successfully"));
}

// True means that runSave() was started, not that the area was saved. The name is checked here to
// give the dialog its answer at once; runSave() checks again for those who call it directly.
bool RestaurantAreaForm::save()
{
    if (!m_rights.enforce(isEdit() ? quenmora::tables::updatePermission : quenmora::tables::createPermission))
        return false;
    if (!quenmora::areas::nameError(m_name).isEmpty()) {
        m_nameError = quenmora::areas::nameError(m_name);
        Q_EMIT nameErrorChanged();
        return false;
    }
    DomainBase::startDetached(runSave(), isEdit() ? "updateAreaApi" : "createAreaApi");
    return true;
}

QCoro::Task<bool> RestaurantAreaForm::runDelete()
{
    // begin() stands last, so that a delete refused by the other two tests does not use up the
    // submission.
    if (m_areaId.isEmpty() || !quenmora::areas::serverAreasLoaded(m_floor) || !m_submission.begin())
        return []() -> QCoro::Task<bool> { co_return false; }();
    Q_EMIT busyChanged();
    const quenmora::wire::Json id(quenmora::wire::toUtf8(m_areaId));
    return finish(m_floor.deleteAreaApi(id), QStringLiteral("Area \"%1\" deleted successfully").arg(m_areaName));
}

void RestaurantAreaForm::confirmDelete()
{
    if (m_rights.enforce(quenmora::tables::deletePermission))
        DomainBase::startDetached(runDelete(), "deleteAreaApi");
}
