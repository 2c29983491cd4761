// Demo data of the back office: riders, expense categories and a month of expenses, platform
// commissions and menu timings.
#include "Clock.h"
#include "Seed.h"

#include <vector>

namespace qb::seed {

// The updates only touch menus, platforms and delivery orders that already exist, so those must be
// seeded first. Riders come before the orders and categories before the expenses because the later
// steps use the ids gathered from the earlier inserts. The inserts do not look for earlier rows,
// so the caller has to run this once per branch.
void backOffice(Db& db, std::int64_t restaurantId, std::int64_t branchId)
{
    const std::string now = clock::now();

    // Matched by branch and name: a menu the branch lacks is passed over, and no row is added for
    // it.
    for (const auto& [menu, timing] : std::vector<std::pair<const char*, const char*>>{
             {"All Day", "11:00 AM - 11:00 PM"}, {"Breakfast", "7:30 AM - 11:00 AM"}, {"Beverages", "All day"}})
        db.run("UPDATE menus SET timing = ? WHERE branch_id = ? AND menu_name = ?", {timing, branchId, menu});
    for (const auto& [slug, rate] : std::vector<std::pair<const char*, double>>{{"tiffingo", 18}, {"zing", 20}})
        db.run("UPDATE delivery_platforms SET commission_rate = ? WHERE branch_id = ? AND slug = ?",
               {rate, branchId, slug});

    std::vector<std::int64_t> riders;
    for (const auto& [name, phone, vehicle, status] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"Suresh Babu", "9886011111", "KA 01 AB 1234", "available"},
             {"Imran Khan", "9886022222", "KA 05 CD 5678", "on_delivery"},
             {"Deepak Rao", "9886033333", "KA 03 EF 9012", "available"},
             {"Anil Kumar", "9886044444", nullptr, "inactive"}})
        riders.push_back(db.insert("INSERT INTO delivery_executives (branch_id, name, phone, phone_code, vehicle_number, "
                                   "status, created_at, updated_at) VALUES (?, ?, ?, '91', ?, ?, ?, ?)",
                                   {branchId, name, phone, vehicle, status, now, now}));
    // Delivered orders name their rider, in turn.
    std::size_t turn = 0;
    // ORDER BY id keeps the assignment repeatable. The modulus is 3 although there are four
    // riders, because the last one is inactive and must get no order: orders go to riders 0, 1, 2,
    // 0 and so on. Reordering the rider list means checking this number again.
    for (const auto& o : db.rows("SELECT id FROM orders WHERE branch_id = ? AND order_type = 'delivery' ORDER BY id",
                                 {branchId}))
        db.run("UPDATE orders SET delivery_executive_id = ? WHERE id = ?",
               {std::to_string(riders[turn++ % 3]), o["id"]});

    // Ids in insertion order. The expenses refer to them by position, so reordering the list below
    // would move expenses to other categories.
    std::vector<std::int64_t> categories;
    for (const auto& [name, description] : std::vector<std::pair<const char*, const char*>>{
             {"Groceries", "Vegetables, dairy, spices and dry stock"},
             {"Utilities", "Electricity, water and gas"},
             {"Salaries", "Staff wages and advances"},
             {"Rent", "Premises rent"},
             {"Maintenance", "Repairs and cleaning"}})
        categories.push_back(db.insert("INSERT INTO expense_categories (restaurant_id, name, description, is_active, "
                                       "created_at, updated_at) VALUES (?, ?, ?, 1, ?, ?)",
                                       {restaurantId, name, description, now, now}));
    struct ExpenseDef {
        int day;
        // Position in categories, from 0: 4 is Maintenance. It is not checked, so it must stay
        // below the number of categories inserted above.
        std::size_t category;
        const char* title;
        double amount;
        const char* status;
        const char* method;
        const char* paidTo;
    };
    const std::vector<ExpenseDef> expenses = {
        {-1, 0, "Vegetables and herbs", 3850, "paid", "cash", "KR Market Traders"},
        {-2, 0, "Dairy: paneer, curd, butter", 6200, "paid", "upi", "Nandini Dairy"},
        {-3, 4, "Tandoor repair", 2500, "paid", "cash", "Sri Ganesh Works"},
        {-5, 1, "Electricity bill", 18450, "paid", "bank_transfer", "BESCOM"},
        {-6, 0, "Basmati rice, 50 kg", 5400, "pending", nullptr, "Royal Rice Mills"},
        {-8, 1, "Cooking gas cylinders", 7200, "paid", "upi", "HP Gas Agency"},
        {-12, 2, "Kitchen staff advance", 10000, "paid", "cash", nullptr},
        {-20, 3, "Shop rent", 85000, "paid", "bank_transfer", "Koramangala Estates"},
        {0, 4, "Deep cleaning service", 4000, "pending", nullptr, "CleanPro"},
    };
    for (const auto& e : expenses) {
        const std::string date = clock::dayOffset(e.day);
        // Empty means unpaid, and decides which of the two dates below is filled. A paid expense
        // gets its own day as payment date and no due date; a pending one gets no payment date and
        // falls due seven days later, so the one at day -6 is due at offset 1.
        const std::string paid = std::string(e.status) == "paid" ? date : std::string();
        // Created and updated times are 10:00 on the expense's day, not the moment of seeding. The
        // payee is tested before the description is joined, since a null pointer cannot be
        // appended to a string.
        db.insert("INSERT INTO expenses (branch_id, expense_category_id, expense_title, amount, expense_date, "
                  "payment_status, payment_date, payment_due_date, payment_method, paid_to, description, created_at, "
                  "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {branchId, categories[e.category], e.title, e.amount, date, e.status,
                   paid.empty() ? DbValue() : DbValue(paid),
                   paid.empty() ? DbValue(clock::dayOffset(e.day + 7)) : DbValue(), e.method, e.paidTo,
                   e.paidTo ? DbValue(std::string("Paid to: ") + e.paidTo) : DbValue(), date + " 10:00:00",
                   date + " 10:00:00"});
    }
}

} // namespace qb::seed
