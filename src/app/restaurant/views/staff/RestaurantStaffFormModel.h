#pragma once
// The view model of the staff add and edit forms: their values, the role and dial-code lists,
// the checks, and the save, which waits for the server's answer with the save button busy. A
// successful add leads to the role permission matrix with the new member's role.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class AdminDomain;
class PeopleDomain;
class SessionDomain;

class RestaurantStaffFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(QString staffId READ staffId NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString dialCode READ dialCode WRITE setDialCode NOTIFY changed)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(bool obscurePassword MEMBER m_obscurePassword NOTIFY changed)
    Q_PROPERTY(QStringList roleList READ roleList NOTIFY changed)
    Q_PROPERTY(QStringList dialCodes READ dialCodes NOTIFY changed)
    Q_PROPERTY(bool roleLocked READ roleLocked NOTIFY changed)
    Q_PROPERTY(QString roleLockNote READ roleLockNote CONSTANT)
    // What the role drop-down shows while no role is chosen.
    Q_PROPERTY(QString rolePrompt READ rolePrompt CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RestaurantStaffFormModel(QObject *parent = nullptr);
    RestaurantStaffFormModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return m_isEdit; }
    QString title() const;
    QString saveText() const;
    QString staffId() const { return m_staffId; }
    QString dialCode() const { return m_dialCode; }
    // An empty choice is ignored.
    void setDialCode(const QString &code);
    QString role() const { return m_role; }
    void setRole(const QString &role);
    QStringList roleList() const { return m_roleList; }
    QStringList dialCodes() const { return m_dialCodes; }
    bool roleLocked() const { return m_roleLocked; }
    QString roleLockNote() const;
    static QString rolePrompt() { return QStringLiteral("Select a role"); }
    // Sent, or accepted and closing: the save button takes no tap.
    bool busy() const { return m_submission.busy(); }

    // {text, background}: the colours of a role's badge.
    Q_INVOKABLE QVariantMap roleColours(const QString &role) const;

    void setFields(const QString &name, const QString &email, const QString &phone, const QString &password);

    // Fresh values for an add form.
    Q_INVOKABLE void beginAdd();
    // The values of a member of the directory; false when no member has the id.
    Q_INVOKABLE bool beginEdit(const QString &staffId);
    // "Save Staff" / "Update Staff". A missing field is reported in the error banner; otherwise
    // the request goes and the form waits (busy) for the answer: saved() follows an accepted
    // one, and a refused one leaves the form open with its values.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> save();

Q_SIGNALS:
    void changed();
    void busyChanged();
    // The server accepted the form; the dialog closes.
    void saved();

private:
    // The names of the roles the user may give.
    QStringList givable(const QStringList &names) const;

    SessionDomain &m_session;
    PeopleDomain &m_people;
    AdminDomain &m_admin;
    bool m_isEdit = false;
    QString m_staffId;
    QString m_name;
    QString m_email;
    QString m_phone;
    QString m_password;
    QString m_dialCode = QStringLiteral("+91");
    QString m_role;
    bool m_obscurePassword = true;
    QStringList m_roleList;
    QStringList m_dialCodes;
    bool m_roleLocked = false;
    quenmora::controller::FormSubmission m_submission;
};
