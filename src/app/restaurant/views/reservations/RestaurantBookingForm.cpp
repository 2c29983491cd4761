/*
 * Holds what is typed into the booking sheet and turns it into one reservation sent to the floor
 * domain. save() checks the permission and the input, then starts runSave(), which builds the
 * record again, sends it and asks the sheet to close on success. m_submission lets one request
 * through at a time, and open() resets it together with the fields. The single changed signal
 * serves all properties, so code that alters the state emits it once at the end.
 */
#include "restaurant/views/reservations/RestaurantBookingForm.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/DateText.h"
#include <QtCore/QPointer>

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reservations/RestaurantReservationsScreen.h"
#include "restaurant/views/reservations/RestaurantReservationsRules.h"

#include <QtCore/QLocale>

using namespace quenmora::reservations;

RestaurantBookingForm::RestaurantBookingForm(QObject *parent)
    : RestaurantBookingForm(quenmora::views::appDomains(), parent)
{
}

RestaurantBookingForm::RestaurantBookingForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_floor(domains.floor), m_rights(domains.admin, this, {})
{
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &RestaurantBookingForm::changed);
    // Sets m_opened and m_date, which the date limits and setDate() depend on, before anything can
    // read them.
    open();
}

// A date outside the limits is dropped without a signal and the old one stays. Setting the same
// date again is silent too, which stops a two-way binding from going round in circles.
void RestaurantBookingForm::setDate(const QDate &d)
{
    if (!d.isValid() || d == m_date || d < earliestDate() || d > latestDate())
        return;
    m_date = d;
    Q_EMIT changed();
}

QString RestaurantBookingForm::dateText() const
{
    return quenmora::dates::text(m_date, quenmora::dates::Style::date);
}

// Both limits count from the moment the sheet was opened, not from the clock, so they don't shift
// while it stays open past midnight. Opened on 10 March, the sheet takes 9 March to 8 June. A date
// within them can still be refused by record(), which looks at the time slot as well.
QDate RestaurantBookingForm::earliestDate() const { return m_opened.addDays(-1).date(); }

QDate RestaurantBookingForm::latestDate() const { return m_opened.addDays(90).date(); }

QVariantList RestaurantBookingForm::guestChoices()
{
    QVariantList out;
    for (int n : {1, 2, 4, 6, 8, 10, 12, 16, 20})
        out.append(QVariantMap{{QStringLiteral("value"), n}, {QStringLiteral("label"), quenmora::counts::counted(n, QStringLiteral("Guest"), QStringLiteral("Guests"))}});
    return out;
}

QStringList RestaurantBookingForm::slotTypes()
{
    return {QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner")};
}

QStringList RestaurantBookingForm::timeSlots()
{
    return {QStringLiteral("12:30 PM"), QStringLiteral("01:00 PM"), QStringLiteral("01:30 PM"),
            QStringLiteral("02:00 PM"), QStringLiteral("07:00 PM"), QStringLiteral("07:30 PM"),
            QStringLiteral("08:00 PM"), QStringLiteral("08:30 PM"), QStringLiteral("09:00 PM")};
}

QVariantList RestaurantBookingForm::tableChoices() const
{
    // The empty value of this first entry is what record() reads as a booking without a table.
    QVariantList out{QVariantMap{{QStringLiteral("label"), QStringLiteral("— Unassigned Table —")}, {QStringLiteral("value"), QString()}}};
    for (const RestaurantTable &t : m_floor.tables().items())
        out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Table %1 (%2)").arg(t.tableCode, quenmora::counts::counted(t.seatingCapacity, QStringLiteral("seat"), QStringLiteral("seats")))},
                               {QStringLiteral("value"), t.tableCode}});
    return out;
}

void RestaurantBookingForm::open()
{
    // Without this, a sheet reopened after an accepted booking would still count as submitted.
    m_submission.restart();
    m_name.clear();
    m_phone.clear();
    m_email.clear();
    m_requests.clear();
    m_guests = 4;
    m_slotType = QStringLiteral("Dinner");
    m_timeSlot = QStringLiteral("07:30 PM");
    m_opened = quenmora::Clock::now().toLocalTime();
    m_date = m_opened.date();
    m_tableCode.clear();
    Q_EMIT changed();
}

// Checks name, phone and time in that order and stops at the first failure, so at most one banner
// appears per call. Each call shows its banner again and takes a new id from the clock.
std::optional<RestaurantReservation> RestaurantBookingForm::record() const
{
    const QString name = m_name.trimmed();
    const QString phone = m_phone.trimmed();
    if (name.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Please enter guest name"));
        return std::nullopt;
    }
    if (phone.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Please enter contact phone"));
        return std::nullopt;
    }
    // The slot is read as local time, and the comparison is between instants, so a slot equal to
    // the present moment still passes.
    const QDateTime when = bookingDateTime(m_date, m_timeSlot);
    if (when < quenmora::Clock::now()) {
        RestaurantSnackbar::error(QStringLiteral("That time has already passed: choose a later date or time slot"));
        return std::nullopt;
    }
    RestaurantReservation r;
    r.id = QStringLiteral("res_%1").arg(quenmora::Clock::now().toMSecsSinceEpoch());
    r.customerName = name;
    r.customerPhone = phone;
    // Spaces alone count as nothing entered, and the optional field stays unset.
    if (!m_email.trimmed().isEmpty())
        r.customerEmail = m_email.trimmed();
    r.partySize = m_guests;
    r.dateTime = when;
    if (!m_tableCode.isEmpty()) {
        r.tableCode = m_tableCode;
        // The floor's tables are asked first and give a text id; the catalogue's POS tables come
        // second and give a number. If neither knows the code, the record carries the code without
        // an id.
        if (const auto id = floorTableId(m_tableCode, m_floor.tables().items()))
            r.tableId = quenmora::wire::Json(quenmora::wire::toUtf8(*id));
        else if (const auto posId = posTableId(m_tableCode, m_catalogue.posTables().items()))
            r.tableId = quenmora::wire::Json(*posId);
    }
    r.slotType = m_slotType;
    if (!m_requests.trimmed().isEmpty())
        r.specialRequests = m_requests.trimmed();
    r.reservationStatus = QStringLiteral("Confirmed");
    return r;
}

QCoro::Task<bool> RestaurantBookingForm::runSave()
{
    // Lives in the coroutine's own frame, so the booking and the banner made from it remain usable
    // even if the form is destroyed during the request.
    const std::optional<RestaurantReservation> booking = record();
    if (!booking)
        co_return false;
    // One booking per opening of the sheet: a tap while it closes sends nothing more.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT changed();
    // The form may be deleted while the request is under way. After the co_await, members are
    // touched only if this pointer is still set; the success banner needs no form and shows either
    // way.
    QPointer<RestaurantBookingForm> self(this);
    const QString banner = QStringLiteral("✓ Reservation confirmed for %1 (%2)!")
                               .arg(booking->customerName, quenmora::counts::counted(booking->partySize, QStringLiteral("guest"), QStringLiteral("guests")));
    const bool ok = co_await m_floor.addReservation(*booking);
    if (ok)
        RestaurantSnackbar::success(banner);
    if (self) {
        // Must come before the signal, since saving() reads m_submission when the binding is
        // evaluated again.
        m_submission.end(ok);
        Q_EMIT changed();
        if (ok)
            Q_EMIT closeRequested();
    }
    co_return ok;
}

// True means that the checks passed and the request was handed on, not that the server took it;
// that news comes through closeRequested().
bool RestaurantBookingForm::save()
{
    if (!m_rights.enforce(RestaurantReservationsScreen::createPermission))
        return false;
    if (!record())  // shows the failed check's banner; the sheet stays open
        return false;
    DomainBase::startDetached(runSave(), "addReservation");
    return true;
}
