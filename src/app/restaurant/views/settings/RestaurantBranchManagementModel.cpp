/*
 * Backs the branch settings: it shows the session's branches as cards, holds the form of the add
 * and edit panel, and sends creations, updates, deletions and switches to the session. beginAdd()
 * or beginEdit() must open the panel before a save, since they fill the form, set or clear the id
 * that decides between update and create, and restart the submission guard. The branch list itself
 * stays in the session, so rows are checked against its present size at each use.
 */
#include "restaurant/views/settings/RestaurantBranchManagementModel.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QPointer>

namespace rules = quenmora::settings;

RestaurantBranchManagementModel::RestaurantBranchManagementModel(QObject *parent)
    : RestaurantBranchManagementModel(quenmora::views::appDomains(), parent)
{
}

RestaurantBranchManagementModel::RestaurantBranchManagementModel(const quenmora::views::Domains &domains,
                                                                 QObject *parent)
    : QObject(parent), m_session(domains.session),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the branches"), this))
{
    // The notice and the list both lead to branchesChanged, because countText() depends on each:
    // on the notice for an unknown list, on the list for the number.
    m_loadNotice->follow(m_session, &SessionDomain::branchesLoad, &SessionDomain::branchesLoadChanged,
                         m_session.branchesModel(), [this] { return !m_session.branches().isEmpty(); });
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantBranchManagementModel::branchesChanged);

    connect(m_session.branchesModel(), &RestaurantListModel::changed, this,
        &RestaurantBranchManagementModel::branchesChanged);
    // switching() is read from the shared write gate and not stored here, so the gate's changes
    // are passed on as busyChanged.
    connect(&quenmora::controller::WriteGate::instance(), &quenmora::controller::WriteGate::changed, this,
            &RestaurantBranchManagementModel::busyChanged);
}

bool RestaurantBranchManagementModel::switching() const { return quenmora::controller::WriteGate::running(u"switchBranch", {}); }

RestaurantListModel *RestaurantBranchManagementModel::branches() const
{
    return m_session.branchesModel();
}

QString RestaurantBranchManagementModel::countText() const
{
    // A list that could not be loaded must not read as a count of zero branches.
    if (m_loadNotice->listUnknown())
        return QStringLiteral("Not loaded");
    return rules::branchCountText(m_session.branches().size());
}

QString RestaurantBranchManagementModel::panelTitle() const
{
    return isEdit() ? QStringLiteral("Edit Branch") : QStringLiteral("Add New Branch");
}

QString RestaurantBranchManagementModel::panelSubtitle() const
{
    return isEdit() ? QStringLiteral("Update branch information") : QStringLiteral("Fill in details to create a branch");
}

QString RestaurantBranchManagementModel::saveText() const
{
    return isEdit() ? QStringLiteral("Save Changes") : QStringLiteral("Create Branch");
}

// The labels keep the order of cloneOptions, and a label's position is the index that cloneAt()
// and setClone() take.
QStringList RestaurantBranchManagementModel::cloneLabels() const
{
    QStringList labels;
    for (const rules::CloneOption &option : rules::cloneOptions)
        labels.append(QString::fromLatin1(option.label));
    return labels;
}

void RestaurantBranchManagementModel::start()
{
    DomainBase::startDetached(m_session.fetchBranchesApi(), "fetchBranchesApi");
}

QVariantMap RestaurantBranchManagementModel::card(int row) const
{
    const auto &list = m_session.branches();
    // A row that just left the list (its delegate is still bound) reads as an empty card.
    const RestaurantBranchInfo b = row >= 0 && row < list.size() ? list.at(row) : RestaurantBranchInfo{};
    return {{QStringLiteral("id"), b.id},
            {QStringLiteral("name"), b.name},
            {QStringLiteral("badge"), rules::branchBadge(b)},
            {QStringLiteral("current"), b.isCurrentActive},
            {QStringLiteral("active"), b.isActive},
            {QStringLiteral("address"), b.name.isEmpty() && b.id == 0 ? QString() : rules::branchAddressText(b)},
            {QStringLiteral("coordinates"), rules::branchCoordinatesText(b)}};
}

// Restarting the submission lets a new branch be sent after an earlier one was accepted. Clearing
// m_editId is what makes save() create instead of update.
void RestaurantBranchManagementModel::beginAdd()
{
    m_submission.restart();
    Q_EMIT busyChanged();
    m_form = rules::BranchForm{};
    m_editId.reset();
    Q_EMIT panelChanged();
}

bool RestaurantBranchManagementModel::beginEdit(int row)
{
    const auto &list = m_session.branches();
    // Checked before anything is touched, so a row that is gone leaves the form and the submission
    // as they were.
    if (row < 0 || row >= list.size())
        return false;
    m_submission.restart();
    Q_EMIT busyChanged();
    const RestaurantBranchInfo &b = list.at(row);
    // Starting from a fresh form drops the clone ticks of an earlier opening, which the lines
    // below would not overwrite.
    m_form = rules::BranchForm{};
    m_form.name = b.name;
    m_form.address = b.address.value_or(QString());
    // A missing coordinate becomes empty text, not "0", which would be a real position.
    m_form.lat = b.lat ? rules::decimalText(*b.lat) : QString();
    m_form.lng = b.lng ? rules::decimalText(*b.lng) : QString();
    m_form.isActive = b.isActive;
    // The id is kept and not the row, because a reload can move the branch to another row while
    // the panel is open.
    m_editId = b.id;
    Q_EMIT panelChanged();
    return true;
}

bool RestaurantBranchManagementModel::cloneAt(int index) const
{
    return index >= 0 && index < rules::cloneOptionCount && m_form.clone[index];
}

void RestaurantBranchManagementModel::setClone(int index, bool on)
{
    // Setting a tick to the value it already has sends no signal, so a checkbox writing its state
    // back causes no further update.
    if (index < 0 || index >= rules::cloneOptionCount || m_form.clone[index] == on)
        return;
    m_form.clone[index] = on;
    Q_EMIT panelChanged();
}

// Builds what is sent from the form. The rule also learns whether this is a new branch and which
// branch is current, with no id if there is none.
quenmora::wire::Json RestaurantBranchManagementModel::body() const
{
    const auto &current = m_session.currentBranch();
    const std::optional<qint64> currentId = current ? std::optional<qint64>(current->id) : std::nullopt;
    return rules::branchBody(m_form, !isEdit(), currentId);
}

void RestaurantBranchManagementModel::submit()
{
    if (!m_rights.enforce(quenmora::permissions::manageSettings))
        return;
    // The model goes in as a parameter and not as a capture: parameters live in the coroutine's
    // frame, while the lambda and its captures are gone once this statement ends.
    [](QPointer<RestaurantBranchManagementModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->save();
    }(this);
}

// Checks the name, then latitude, then longitude, and shows only the first problem. This comes
// before m_submission.begin(), so a rejected form does not use up the one submission of this
// opening.
QCoro::Task<bool> RestaurantBranchManagementModel::save()
{
    QString problem;
    if (m_form.name.trimmed().isEmpty())
        problem = rules::branchNameMissing;
    if (problem.isEmpty())
        problem = rules::coordinateProblem(QStringLiteral("Latitude"), m_form.lat);
    if (problem.isEmpty())
        problem = rules::coordinateProblem(QStringLiteral("Longitude"), m_form.lng);
    if (!problem.isEmpty()) {
        RestaurantSnackbar::error(problem);
        co_return false;
    }
    // One branch per opening of the panel: not while it is sent, nor once it was accepted.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT busyChanged();
    QPointer<RestaurantBranchManagementModel> self(this);
    // The body and the id are taken before the wait, so what is sent and where it goes cannot
    // change if the panel is edited or reopened meanwhile.
    const quenmora::wire::Json sent = body();
    const std::optional<qint64> editId = m_editId;
    bool accepted = false;
    if (editId)
        accepted = co_await m_session.updateBranchApi(*editId, sent);
    else
        accepted = co_await m_session.createBranchApi(sent);
    // The model may be destroyed while the server answers, so members are reached only through the
    // guarded pointer. It is tested again below because a slot on busyChanged could destroy the
    // model too.
    if (self) {
        self->m_submission.end(accepted);
        Q_EMIT self->busyChanged();
    }
    if (accepted && self)
        Q_EMIT self->saved();
    co_return accepted;
}

// Asked before the delete question is shown. The current branch is refused with a message; a row
// that is gone is refused silently.
bool RestaurantBranchManagementModel::mayDelete(int row) const
{
    const auto &list = m_session.branches();
    if (row < 0 || row >= list.size())
        return false;
    if (list.at(row).isCurrentActive) {
        RestaurantSnackbar::error(rules::activeBranchUndeletable);
        return false;
    }
    return true;
}

QString RestaurantBranchManagementModel::deleteQuestion(int row) const
{
    const auto &list = m_session.branches();
    return row >= 0 && row < list.size() ? rules::branchDeleteQuestion(list.at(row).name) : QString();
}

// Takes an id because rows can shift while the question is open. The current branch is tested
// again here, as it may have changed since mayDelete(); an id not in the list is still sent.
void RestaurantBranchManagementModel::deleteBranch(qint64 id)
{
    if (!m_rights.enforce(quenmora::permissions::manageSettings))
        return;
    const auto &list = m_session.branches();
    const qsizetype at = list.indexWhere([id](const RestaurantBranchInfo &b) { return b.id == id; });
    if (at >= 0 && list.at(at).isCurrentActive)
        return;
    DomainBase::startDetached(m_session.deleteBranchApi(id), "deleteBranchApi");
}

void RestaurantBranchManagementModel::switchTo(int row)
{
    const auto &list = m_session.branches();
    if (row < 0 || row >= list.size())
        return;
    // The branch is copied into the coroutine, since the list it comes from may be replaced while
    // the switch is running.
    [](QPointer<SessionDomain> session, RestaurantBranchInfo branch) -> QCoro::Task<> {
        if (session)
            co_await session->switchBranch(branch);
    }(&m_session, list.at(row));
}
