/*
 * Holds four JSON request bodies as raw string literals, one per kind of submission, for tests to
 * compare with what was sent. Three share a full layout with customer, taxes and discount, and the
 * last uses a shorter one with its keys in another order. A key that does not apply is left out in
 * some cases and sent empty or null in others, so adding or dropping one changes the expected
 * body. The pointers themselves are not const, so without inline two source files including this
 * header would define them twice.
 */
#pragma once
// The exact bodies the order submission sends, as the server must receive them (key order and
// number forms included). Compared after dropping the white space of the layout.

namespace bodies {

// The total is 512 - 64 + 154 = 602, where 154 is the sum of the two tax amounts. Those amounts
// are strings with two decimals, while the other money fields are numbers.
inline const char *dineInKot = R"({
  "order_id": 77,
  "items": [
    {"id": 11, "item_id": 11, "name": "Paneer Tikka", "quantity": 2, "price": 224.0, "total": 448.0,
     "variant_id": null, "note": "less spicy", "modifier_ids": []},
    {"id": 12, "item_id": 12, "name": "Butter Naan", "quantity": 1, "price": 64.0, "total": 64.0,
     "variant_id": 5, "note": "", "modifier_ids": [5]}
  ],
  "customer_id": 33,
  "customer": {"name": "Asha", "phone": "98450 11111", "email": "asha@example.in"},
  "taxes": [
    {"id": 1, "tax_id": 1, "tax_name": "GST", "tax_percent": 12.5, "amount": "56.00"},
    {"id": 2, "tax_id": 2, "tax_name": "Service", "tax_percent": 25.0, "amount": "98.00"}
  ],
  "actions": ["kot"], "send_kot": true, "create_kot": true, "is_kot": 1,
  "order_type": "table-service", "order_type_id": 7, "order_type_name": "Table Service",
  "table_id": 4, "pax": 1,
  "sub_total": 512.0, "subtotal": 512.0, "discount_type": "fixed", "discount_value": 64.0,
  "discount_amount": 64.0, "tax_amount": 154.0, "total": 602.0, "note": "window seat"
})";

// With no order, customer or table id those keys are absent, yet the customer object, the empty
// taxes array and the zero discount are still sent.
inline const char *takeawayKotPrint = R"({
  "items": [
    {"id": 11, "item_id": 11, "name": "Paneer Tikka", "quantity": 1, "price": 240.0, "total": 240.0,
     "variant_id": null, "note": "", "modifier_ids": []}
  ],
  "customer": {"name": "Walk-in Guest", "phone": "", "email": ""},
  "taxes": [],
  "actions": ["kot_print"], "send_kot": true, "create_kot": true, "is_kot": 1,
  "order_type": "takeaway", "order_type_id": 2, "order_type_name": "Takeaway",
  "pax": 1,
  "sub_total": 240.0, "subtotal": 240.0, "discount_type": "percent", "discount_value": 0.0,
  "discount_amount": 0.0, "tax_amount": 0.0, "total": 240.0, "note": ""
})";

// The fee enters only the total: sub_total stays 240 and 240 + 40 = 280, which both payment fields
// repeat. The three kitchen flags are sent as off, not omitted.
inline const char *deliveryBillPayment = R"({
  "items": [
    {"id": 11, "item_id": 11, "name": "Paneer Tikka", "quantity": 1, "price": 240.0, "total": 240.0,
     "variant_id": null, "note": "", "modifier_ids": []}
  ],
  "customer": {"name": "Walk-in Guest", "phone": "", "email": ""},
  "taxes": [],
  "actions": ["bill_payment"], "send_kot": false, "create_kot": false, "is_kot": 0,
  "order_type": "delivery-app", "order_type_id": 9, "order_type_name": "Delivery App",
  "pax": 1,
  "sub_total": 240.0, "subtotal": 240.0, "discount_type": "percent", "discount_value": 0.0,
  "discount_amount": 0.0, "tax_amount": 0.0, "total": 280.0, "note": "",
  "delivery_platform": "Swiggy", "platform": "Swiggy", "delivery_fee": 40.0, "delivery_platform_id": 4,
  "delivery_executive_id": "r7",
  "payment_method": "upi", "paid_amount": 280.0, "amount": 280.0
})";

// The two lines add up to 160 while both totals say 400, so the totals cover more than the items
// listed here.
inline const char *ongoingKot = R"({
  "order_id": 57, "table_id": 4, "actions": ["kot"], "note": "",
  "items": [
    {"id": 21, "item_id": 21, "menu_item_id": 21, "name": "Dal", "quantity": 1, "price": 120.0,
     "total": 120.0, "variant_id": null, "note": ""},
    {"id": 12, "item_id": 12, "menu_item_id": 12, "name": "Butter Naan", "quantity": 1, "price": 40.0,
     "total": 40.0, "variant_id": null, "note": "crisp"}
  ],
  "send_kot": true, "create_kot": true, "is_kot": 1, "sub_total": 400.0, "total": 400.0
})";

}  // namespace bodies
