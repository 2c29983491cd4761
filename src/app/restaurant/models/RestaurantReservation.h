/*
 * Holds one table booking as a plain value that is copied around and read through Qt properties.
 * fromJson fills it, copyWith derives a copy for another table, and toJson gives the request body.
 * Fields that may be missing are std::optional and reach the property side as QVariant through
 * read-only getters, while the MEMBER properties can also be written.
 */
#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// One table booking. The status is free text: the server writes it in any case or form.
struct RestaurantReservation {
    // A gadget has no change signals, so a view holding a copy is not told when a field changes.
    // The macro also leaves the access private, which is why "public:" follows the properties.
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString customerPhone MEMBER customerPhone)
    Q_PROPERTY(QVariant customerEmail READ customerEmailValue)
    Q_PROPERTY(QVariant phoneCode READ phoneCodeValue)
    Q_PROPERTY(qint64 partySize MEMBER partySize)
    Q_PROPERTY(QDateTime dateTime MEMBER dateTime)
    Q_PROPERTY(QVariant formattedDate READ formattedDateValue)
    Q_PROPERTY(QVariant formattedTime READ formattedTimeValue)
    Q_PROPERTY(QVariant tableCode READ tableCodeValue)
    Q_PROPERTY(QVariant tableId READ tableIdValue)
    Q_PROPERTY(QVariant customerId READ customerIdValue)
    Q_PROPERTY(QVariant areaName READ areaNameValue)
    Q_PROPERTY(QString slotType MEMBER slotType)
    Q_PROPERTY(QVariant specialRequests READ specialRequestsValue)
    Q_PROPERTY(QString reservationStatus MEMBER reservationStatus)

public:
    using Json = quenmora::wire::Json;

    QString id;
    QString customerName;
    QString customerPhone;
    std::optional<QString> customerEmail;
    std::optional<QString> phoneCode;
    // Starts at the same value fromJson falls back on, as do slotType and reservationStatus;
    // change both places together.
    qint64 partySize = 1;
    // Invalid in a default-constructed record; set it before calling toJson.
    QDateTime dateTime;
    // The server's own wording, which does not follow later changes to dateTime.
    std::optional<QString> formattedDate;
    std::optional<QString> formattedTime;
    std::optional<QString> tableCode;
    std::optional<Json> tableId;     // as received (integer or text)
    std::optional<Json> customerId;  // as received
    std::optional<QString> areaName;
    QString slotType = QStringLiteral("Dinner");
    std::optional<QString> specialRequests;
    QString reservationStatus = QStringLiteral("Confirmed");

    static RestaurantReservation fromJson(const Json &json);
    // The body that creates the booking on the server.
    Json toJson() const;
    // A copy with the given table id and/or code; a missing argument keeps the own value.
    RestaurantReservation copyWith(const std::optional<Json> &newTableId = std::nullopt,
                                   const std::optional<QString> &newTableCode = std::nullopt) const;

    // Compares every field, so a difference in formattedTime alone makes two bookings unequal.
    // dateTime compares as an instant: 18:00 UTC equals 20:00 at UTC+2.
    bool operator==(const RestaurantReservation &) const = default;

    QVariant customerEmailValue() const { return quenmora::records::optionalVariant(customerEmail); }
    QVariant phoneCodeValue() const { return quenmora::records::optionalVariant(phoneCode); }
    QVariant formattedDateValue() const { return quenmora::records::optionalVariant(formattedDate); }
    QVariant formattedTimeValue() const { return quenmora::records::optionalVariant(formattedTime); }
    QVariant tableCodeValue() const { return quenmora::records::optionalVariant(tableCode); }
    // The two ids hold JSON rather than text, hence the separate converter.
    QVariant tableIdValue() const { return quenmora::records::jsonVariant(tableId); }
    QVariant customerIdValue() const { return quenmora::records::jsonVariant(customerId); }
    QVariant areaNameValue() const { return quenmora::records::optionalVariant(areaName); }
    QVariant specialRequestsValue() const { return quenmora::records::optionalVariant(specialRequests); }
};
