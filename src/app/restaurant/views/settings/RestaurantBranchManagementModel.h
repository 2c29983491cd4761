#pragma once
// The view model of the branch management screen: the card texts of the controller's branch
// list, the add and edit panel (its values, checks and the body it sends, busy until the
// answer), the delete guard and switching.
#include "restaurant/controllers/common/WriteGate.h"
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/settings/RestaurantSettingsRules.h"

class SessionDomain;
class RestaurantListModel;

class ListLoadNotice;
class RestaurantBranchManagementModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(RestaurantListModel *branches READ branches CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY branchesChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY panelChanged)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY panelChanged)
    Q_PROPERTY(QString panelSubtitle READ panelSubtitle NOTIFY panelChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY panelChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY panelChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY panelChanged)
    Q_PROPERTY(QString lat READ lat WRITE setLat NOTIFY panelChanged)
    Q_PROPERTY(QString lng READ lng WRITE setLng NOTIFY panelChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY panelChanged)
    Q_PROPERTY(QStringList cloneLabels READ cloneLabels CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A branch switch waits for the server: the "Switch" buttons take no tap.
    Q_PROPERTY(bool switching READ switching NOTIFY busyChanged)
    // Adding, editing and deleting branches: only for a user who may manage settings.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    explicit RestaurantBranchManagementModel(QObject *parent = nullptr);
    RestaurantBranchManagementModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RestaurantListModel *branches() const;
    QString countText() const;
    bool isEdit() const { return m_editId.has_value(); }
    bool canManage() const { return m_rights.allows(quenmora::permissions::manageSettings); }
    QString panelTitle() const;
    QString panelSubtitle() const;
    QString saveText() const;
    QString name() const { return m_form.name; }
    void setName(const QString &v) { m_form.name = v; Q_EMIT panelChanged(); }
    QString address() const { return m_form.address; }
    void setAddress(const QString &v) { m_form.address = v; Q_EMIT panelChanged(); }
    QString lat() const { return m_form.lat; }
    void setLat(const QString &v) { m_form.lat = v; Q_EMIT panelChanged(); }
    QString lng() const { return m_form.lng; }
    void setLng(const QString &v) { m_form.lng = v; Q_EMIT panelChanged(); }
    bool isActive() const { return m_form.isActive; }
    void setIsActive(bool v) { m_form.isActive = v; Q_EMIT panelChanged(); }
    QStringList cloneLabels() const;
    // Sent, or accepted and closing: the panel's save button takes no tap.
    bool busy() const { return m_submission.busy(); }
    bool switching() const;

    Q_INVOKABLE void start();
    // Two columns of cards from 680 wide.
    Q_INVOKABLE int columns(double width) const { return width >= 680 ? 2 : 1; }
    // The texts of the card of a row: id, name, badge, current, address, coordinates.
    Q_INVOKABLE QVariantMap card(int row) const;

    Q_INVOKABLE void beginAdd();
    Q_INVOKABLE bool beginEdit(int row);
    Q_INVOKABLE bool cloneAt(int index) const;
    Q_INVOKABLE void setClone(int index, bool on);
    // "Create Branch" / "Save Changes": a problem is reported in the error banner and the panel
    // stays; otherwise the request goes and the panel waits (busy); saved() follows success.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> save();
    // The body the primary button sends now.
    quenmora::wire::Json body() const;

    // The delete guard: false (with the error banner) for the current branch.
    Q_INVOKABLE bool mayDelete(int row) const;
    Q_INVOKABLE QString deleteQuestion(int row) const;
    // "Delete" of the confirmation: the branch of that id, unless it is the current one.
    Q_INVOKABLE void deleteBranch(qint64 id);
    Q_INVOKABLE void switchTo(int row);

Q_SIGNALS:
    void permissionsChanged();
    void branchesChanged();
    void panelChanged();
    void busyChanged();
    void saved();

private:

    SessionDomain &m_session;
    quenmora::views::ActionRights m_rights;
    quenmora::settings::BranchForm m_form;
    std::optional<qint64> m_editId;
    quenmora::controller::FormSubmission m_submission;
    ListLoadNotice *m_loadNotice;
};
