#pragma once
// The booking sheet: guest, contact, guests, slot, date, time slot, table and requests; its two
// checks, the record it builds and the banner once the server has taken the booking.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class CatalogueDomain;
class FloorDomain;
struct RestaurantReservation;

class RestaurantBookingForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString requests MEMBER m_requests NOTIFY changed)
    Q_PROPERTY(int guests MEMBER m_guests NOTIFY changed)
    Q_PROPERTY(QString slotType MEMBER m_slotType NOTIFY changed)
    Q_PROPERTY(QString timeSlot MEMBER m_timeSlot NOTIFY changed)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QDate earliestDate READ earliestDate NOTIFY changed)
    Q_PROPERTY(QDate latestDate READ latestDate NOTIFY changed)
    Q_PROPERTY(QString tableCode MEMBER m_tableCode NOTIFY changed)
    Q_PROPERTY(QVariantList guestChoices READ guestChoices CONSTANT)
    Q_PROPERTY(QStringList slotTypes READ slotTypes CONSTANT)
    Q_PROPERTY(QStringList timeSlots READ timeSlots CONSTANT)
    Q_PROPERTY(QVariantList tableChoices READ tableChoices NOTIFY changed)

public:
    explicit RestaurantBookingForm(QObject *parent = nullptr);
    RestaurantBookingForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &d);
    QString dateText() const;
    QDate earliestDate() const;
    QDate latestDate() const;
    static QVariantList guestChoices();
    static QStringList slotTypes();
    static QStringList timeSlots();
    QVariantList tableChoices() const;

    // A fresh sheet: 4 guests, "Dinner", "07:30 PM", today, no table.
    Q_INVOKABLE void open();
    // The record the booking sends, or none (with the check's error banner): a name, a phone,
    // and a date and time slot not yet passed.
    std::optional<RestaurantReservation> record() const;
    // "Confirm & Reserve Table": false when a check fails. The sheet stays open with what was
    // typed until the server has the booking (closeRequested).
    Q_INVOKABLE bool save();
    QCoro::Task<bool> runSave();
    // Sent, or accepted and closing: "Confirm & Reserve Table" takes no tap.
    bool saving() const { return m_submission.busy(); }

Q_SIGNALS:
    void changed();
    // The server has the booking: the sheet closes.
    void closeRequested();

private:
    CatalogueDomain &m_catalogue;
    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    QString m_name;
    QString m_phone;
    QString m_email;
    QString m_requests;
    int m_guests = 4;
    QString m_slotType = QStringLiteral("Dinner");
    QString m_timeSlot = QStringLiteral("07:30 PM");
    QDate m_date;
    QDateTime m_opened;
    QString m_tableCode;
    quenmora::controller::FormSubmission m_submission;
};
