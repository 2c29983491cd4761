#pragma once
// The add and edit table forms and the delete confirmation. The area choices are the server's
// areas (loaded when a form opens); without any, "Save" is off and the form says so. The
// checks run on "Save"; the controller's operation sends the request and reports a refusal or
// an unknown outcome, and the form stays open with what was typed; once the server has the table
// (closeRequested) the form closes and the success banner follows.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class CartDomain;
class FloorDomain;

class RestaurantTableForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString tableId READ tableId NOTIFY openedChanged)
    Q_PROPERTY(QVariantList areaChoices READ areaChoices NOTIFY areasChanged)
    Q_PROPERTY(QString areaId READ areaId WRITE setAreaId NOTIFY fieldsChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString capacity READ capacity WRITE setCapacity NOTIFY fieldsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY fieldsChanged)
    Q_PROPERTY(int availability READ availability WRITE setAvailability NOTIFY fieldsChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY errorsChanged)
    Q_PROPERTY(QString capacityError READ capacityError NOTIFY errorsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY areasChanged)
    // "Add an area first" while no area can be chosen; else empty.
    Q_PROPERTY(QString areaNotice READ areaNotice NOTIFY areasChanged)
    Q_PROPERTY(bool areasLoading READ areasLoading NOTIFY areasChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY openedChanged)
    // Sent, or accepted and closing: "Save" takes no tap.
    Q_PROPERTY(bool saving READ saving NOTIFY openedChanged)
    // "Delete" of the edit form, only with its permission.
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    explicit RestaurantTableForm(QObject *parent = nullptr);
    RestaurantTableForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return !m_tableId.isEmpty(); }
    QString title() const;
    QString tableId() const { return m_tableId; }
    QVariantList areaChoices() const;
    QString areaId() const { return m_areaId; }
    void setAreaId(const QString &v);
    QString code() const { return m_code; }
    void setCode(const QString &v);
    QString capacity() const { return m_capacity; }
    void setCapacity(const QString &v);
    bool active() const { return m_active; }
    void setActive(bool v);
    int availability() const { return m_availability; }
    void setAvailability(int v);
    QString codeError() const { return m_codeError; }
    QString capacityError() const { return m_capacityError; }
    bool canSave() const;
    QString areaNotice() const;
    bool areasLoading() const;
    QString deleteMessage() const;
    bool saving() const { return m_submission.busy(); }
    bool canDelete() const;

    // The add form: first area, no code, capacity "4", active. Loads the areas.
    Q_INVOKABLE void openForAdd();
    // The edit form for a table of the controller's list, with its values; false when gone.
    Q_INVOKABLE bool openForEdit(const QString &tableId);
    // "Save": false (and the messages under the fields) when a check fails; otherwise the
    // request is under way, and closeRequested follows once the server has the table.
    Q_INVOKABLE bool save();
    // "Delete" of the confirmation.
    Q_INVOKABLE void confirmDelete();

    // The same, awaitable (tests): the operation's result; false also when a check failed.
    QCoro::Task<bool> runSave();
    QCoro::Task<bool> runDelete();

Q_SIGNALS:
    // The server has the table: the dialog closes.
    void closeRequested();
    void permissionsChanged();
    void openedChanged();
    void areasChanged();
    void fieldsChanged();
    void errorsChanged();

private:
    bool check();
    void pickArea();

    CartDomain &m_cart;
    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    QString m_tableId;
    QString m_tableCode;  // the edited table's code, for the delete confirmation
    int m_openedAvailability = 0;
    QString m_tableAreaName;
    QString m_tableAreaId;
    QString m_areaId;
    QString m_code;
    QString m_capacity = QStringLiteral("4");
    bool m_active = true;
    int m_availability = 0;
    QString m_codeError;
    QString m_capacityError;
    quenmora::controller::FormSubmission m_submission;  // one save per opening
};
