/*
 * Reads expense vouchers and expense categories from JSON and writes the request bodies for them.
 * The voucher's reader accepts several key spellings and fills gaps with defaults, while both
 * writers use one fixed spelling and leave out optional values that are unset. The two directions
 * do not mirror each other: a voucher's id, paidTo, receiptUrl and category name are read but not
 * written.
 */
#include "restaurant/models/RestaurantExpense.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

namespace {

// Year-month-day of the date-time as it stands.
std::string datePart(const QDateTime &dt)
{
    // No conversion to UTC comes first, so 23:30 on a given day keeps that day whatever its
    // offset. An invalid date-time gives an empty string.
    return toUtf8(dt.date().toString(Qt::ISODate));
}

}  // namespace

RestaurantExpense RestaurantExpense::fromJson(const Json &json)
{
    RestaurantExpense e;
    e.amount = real(json, {"amount"}, 0.0);
    // A given "expense_date" that does not parse does not fall back to "date".
    e.expenseDate = optDate(json, {"expense_date", "date"}).value_or(quenmora::Clock::now());
    e.paymentDate = optDate(json, {"payment_date"});
    e.paymentDueDate = optDate(json, {"payment_due_date"});

    // The category comes as an object with its own name and id, or as a plain value under the same
    // key.
    if (const Json *category = object(json, {"category"})) {
        e.categoryName = text(*category, {"name"});
        e.categoryDescription = optText(*category, {"description"});
        e.categoryId = optInteger(*category, {"id"});
    } else {
        e.categoryName = text(json, {"category"});
    }
    // The object's own id wins; the flat key is read only when it gave none.
    if (!e.categoryId)
        e.categoryId = optInteger(json, {"expense_category_id"});

    e.title = text(json, {"expense_title", "title"});
    e.paymentStatus = text(json, {"payment_status"}, QStringLiteral("paid")).toLower();
    e.paymentMethod = text(json, {"payment_method", "paymentMode"}, QStringLiteral("Cash"));
    // The default "Cash" cannot be told from a stated "Cash", so the keys are looked at again. A
    // method of only spaces counts as not given.
    e.paymentMethodGiven = firstPresent(json, {"payment_method", "paymentMode"}) && !e.paymentMethod.trimmed().isEmpty();
    e.receiptUrl = optText(json, {"expense_receipt_url", "receipt_path", "receiptUrl"});
    e.id = text(json, {"id"});
    e.paidTo = text(json, {"paid_to", "paidTo"});
    e.description = optText(json, {"description"});
    return e;
}

Json RestaurantExpense::toJson() const
{
    Json out = Json::object();
    out["expense_title"] = toUtf8(title);
    // An unset category leaves the key out; no null or 0 is sent in its place.
    if (categoryId)
        out["expense_category_id"] = *categoryId;
    out["amount"] = amount;
    out["expense_date"] = datePart(expenseDate);
    out["payment_status"] = toUtf8(paymentStatus);
    if (paymentDate)
        out["payment_date"] = datePart(*paymentDate);
    if (paymentDueDate)
        out["payment_due_date"] = datePart(*paymentDueDate);
    out["payment_method"] = toUtf8(paymentMethod);
    // An empty description is treated like an unset one, so the key appears only with text.
    if (description && !description->isEmpty())
        out["description"] = toUtf8(*description);
    return out;
}

RestaurantExpenseCategoryRecord RestaurantExpenseCategoryRecord::fromJson(const Json &json)
{
    RestaurantExpenseCategoryRecord c;
    c.createdAt = optDate(json, {"created_at"});
    c.id = text(json, {"id"});
    c.name = text(json, {"name"});
    c.description = optText(json, {"description"});
    c.isActive = flag(json, {"is_active"}, FlagTrue | FlagOne | FlagOneReal | FlagTextOne);
    return c;
}

Json RestaurantExpenseCategoryRecord::toJson() const
{
    Json out = Json::object();
    out["name"] = toUtf8(name);
    if (description && !description->isEmpty())
        out["description"] = toUtf8(*description);
    out["is_active"] = isActive;
    return out;
}
