#pragma once
// The add, edit and delete area dialogs: the name check, the busy flag that holds the dialog
// while its request runs, and the banner of an accepted change. finished(true) closes the
// dialog; a failure or an unknown outcome keeps it open with what was typed.
#include "restaurant/controllers/common/WriteGate.h"
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/views/common/ViewDomains.h"

class FloorDomain;

class RestaurantAreaForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY openedChanged)
    Q_PROPERTY(QString areaName READ areaName NOTIFY openedChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY openedChanged)

public:
    explicit RestaurantAreaForm(QObject *parent = nullptr);
    RestaurantAreaForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isEdit() const { return !m_areaId.isEmpty(); }
    QString title() const;
    QString hint() const;
    QString areaName() const { return m_areaName; }
    QString name() const { return m_name; }
    void setName(const QString &v);
    QString nameError() const { return m_nameError; }
    // Sent, or accepted and closing: the dialog's button takes no tap.
    bool busy() const { return m_submission.busy(); }
    QString deleteMessage() const;

    Q_INVOKABLE void openForAdd();
    Q_INVOKABLE void openForEdit(const QString &areaId, const QString &name);
    // "Save": false when the name fails its check; otherwise the request runs and finished()
    // follows.
    Q_INVOKABLE bool save();
    Q_INVOKABLE void confirmDelete();

    QCoro::Task<bool> runSave();
    QCoro::Task<bool> runDelete();

Q_SIGNALS:
    void openedChanged();
    void nameChanged();
    void nameErrorChanged();
    void busyChanged();
    void finished(bool ok);

private:
    QCoro::Task<bool> finish(QCoro::Task<bool> request, QString successText);

    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    QString m_areaId;
    QString m_areaName;
    QString m_name;
    QString m_nameError;
    quenmora::controller::FormSubmission m_submission;  // one save or delete per opening
};
