import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Every editor of an existing record against the stand-in (RoundTripCase: a record with every
// field set to something other than its default, saved with no change, then with one field
// changed). One row per editor.
Item {
    id: root
    width: 1440
    height: 900

    RoundTripCase {
        name: "EditorRoundTrip"
        frame: root

        function cleanup() { closeApp() }

        // The id of the record an answer carries under the key.
        function madeId(answer, key) {
            verify(answer && answer[key] && answer[key].id !== undefined, "not made: " + JSON.stringify(answer))
            return answer[key].id
        }
        function removeAt(path) {
            const answer = StandIn.send("DELETE", path, undefined)
            verify(answer && answer.status === true, "DELETE " + path + ": " + JSON.stringify(answer))
        }

        // A booking for tomorrow evening with every field the server keeps, at the table of that code.
        function reservation(name, tableCode) {
            const table = StandIn.read("/api/v1/tables").tables.find(t => t.table_code === tableCode)
            return {"table_id": table.id, "customer_name": name, "customer_phone": "9845012345",
                    "customer_email": "guest@example.test", "phone_code": "971", "party_size": 7, "slot_type": "Lunch",
                    "date": Qt.formatDate(new Date(Date.now() + 86400000), "yyyy-MM-dd"), "time": "13:30:00",
                    "special_requests": "Window seat, a high chair · खिड़की", "reservation_status": "Pending"}
        }

        function test_roundTrip_data() {
            return [
                {
                    tag: "area",
                    table: "areas",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/areas", {"area_name": "Rooftop · छत 🌙"}), "area"),
                                  name: "Rooftop · छत 🌙"}),
                    edit: (rec) => {
                        openScreen(6)
                        tap(buttonBeside("areasList", rec.name, "updateArea"))
                        return openedPopup("areaDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("areaNameField", "Rooftop Deck", editor)
                        return {"area_name": "Rooftop Deck"}
                    },
                    save: (rec, editor) => tap("saveArea", editor),
                    write: (rec) => ["PUT", "/api/v1/areas/" + rec.id],
                    shows: ["area_name"],
                    remove: (rec) => removeAt("/api/v1/areas/" + rec.id)
                },
                {
                    tag: "table",
                    table: "tables",
                    seed: () => {
                        const terrace = StandIn.read("/api/v1/areas").areas.find(a => a.area_name === "Terrace")
                        return {id: madeId(StandIn.send("POST", "/api/v1/tables",
                                                        {"table_code": "RT9", "area_id": terrace.id,
                                                         "seating_capacity": 9, "status": "inactive"}), "table"),
                                code: "RT9"}
                    },
                    edit: (rec) => {
                        openFromSidebar("Dashboard")
                        openFromSidebar("Tables & QR")
                        tap(buttonBeside("tablesList", rec.code, "editTableButton"))
                        return openedPopup("tableFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("capacityField", "7", editor)
                        return {"seating_capacity": 7}
                    },
                    save: (rec, editor) => tap("saveTable", editor),
                    write: (rec) => ["PUT", "/api/v1/tables/" + rec.id],
                    shows: ["table_code", "area_id", "seating_capacity", "status"],
                    remove: (rec) => removeAt("/api/v1/tables/" + rec.id)
                },
                {
                    tag: "item category",
                    table: "item_categories",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/item-categories",
                                                          {"category_name": "Chaat · चाट"}), "category"),
                                  name: "Chaat · चाट"}),
                    edit: (rec) => {
                        openScreen(20)
                        tap(buttonBeside("categoryList", rec.name, "updateCategory"))
                        return openedPopup("categoryNameDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("categoryNameField", "Street Food", editor)
                        return {"category_name": "Street Food"}
                    },
                    save: (rec, editor) => tap("saveCategoryButton", editor),
                    write: (rec) => ["PUT", "/api/v1/item-categories/" + rec.id],
                    shows: ["category_name"],
                    remove: (rec) => removeAt("/api/v1/item-categories/" + rec.id)
                },
                {
                    tag: "customer",
                    table: "customers",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/customers",
                                                          {"name": "Zoë Fernandes", "phone": "2079460958", "phone_code": "44",
                                                           "email": "zoe@example.test",
                                                           "delivery_address": "Flat 4, 221 Baker Street, London"}), "customer"),
                                  name: "Zoë Fernandes"}),
                    edit: (rec) => {
                        openScreen(12)
                        typeInto("customerSearch", "zoe@example")
                        tap(buttonBeside("customerList", rec.name, "updateChip"))
                        return openedPopup("customerFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("addressField", "12 Lake Road", editor)
                        return {"delivery_address": "12 Lake Road"}
                    },
                    save: (rec, editor) => tap("saveCustomerButton", editor),
                    write: (rec) => ["PUT", "/api/v1/customers/" + rec.id],
                    shows: ["name", "phone", "email", "delivery_address"],
                    remove: (rec) => removeAt("/api/v1/customers/" + rec.id)
                },
                {
                    // A customer the POS added, with the phone as the cashier typed it.
                    tag: "customer from the POS",
                    table: "customers",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/pos/customers",
                                                          {"name": "Rohan Pillai", "phone": "+91 98450 67890", "phone_code": "+91",
                                                           "email": "rohan@example.test", "address": "5 Residency Road"}), "customer"),
                                  name: "Rohan Pillai"}),
                    edit: (rec) => {
                        openScreen(12)
                        typeInto("customerSearch", "rohan@example")
                        tap(buttonBeside("customerList", rec.name, "updateChip"))
                        return openedPopup("customerFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("emailField", "rohan.p@example.test", editor)
                        return {"email": "rohan.p@example.test"}
                    },
                    save: (rec, editor) => tap("saveCustomerButton", editor),
                    write: (rec) => ["PUT", "/api/v1/customers/" + rec.id],
                    shows: ["name", "phone", "email", "delivery_address"],
                    remove: (rec) => removeAt("/api/v1/customers/" + rec.id)
                },
                {
                    tag: "tax",
                    table: "taxes",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/taxes", {"tax_name": "Service Charge", "percent": 7.125}), "tax"),
                                  name: "Service Charge"}),
                    edit: (rec) => {
                        openScreen(18)
                        tap("taxesTab")
                        tap(buttonBeside("taxList", rec.name, "editTax"))
                        return openedPopup("taxDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("taxPercent", "6.5", editor)
                        return {"tax_percent": 6.5}
                    },
                    save: (rec, editor) => tap("saveTax", editor),
                    write: (rec) => ["PUT", "/api/v1/taxes/" + rec.id],
                    shows: ["tax_name", "percent"],
                    remove: (rec) => removeAt("/api/v1/taxes/" + rec.id)
                },
                {
                    tag: "delivery executive",
                    table: "delivery_executives",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/delivery-executives",
                                                          {"name": "Imran Qureshi", "phone": "+1 415 555 0123", "phone_code": "1",
                                                           "status": "inactive", "vehicle_number": "KA-01-HH-1234"}), "data"),
                                  name: "Imran Qureshi"}),
                    edit: (rec) => {
                        openScreen(14)
                        tap(buttonBeside("riderList", rec.name, "updateButton"))
                        return openedPopup("riderFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("riderName", "Imran Q", editor)
                        return {"name": "Imran Q"}
                    },
                    save: (rec, editor) => tap("saveRiderButton", editor),
                    write: (rec) => ["PUT", "/api/v1/delivery-executives/" + rec.id],
                    shows: ["name", "phone", "phone_code", "status"],
                    remove: (rec) => removeAt("/api/v1/delivery-executives/" + rec.id)
                },
                {
                    tag: "staff",
                    table: "users",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/staff",
                                                          {"name": "Farah Siddiqui", "email": "farah.rt@quenmora.test",
                                                           "phone": "7911123456", "phone_code": "44", "role": "cashier",
                                                           "password": "round-trip-2468",
                                                           "password_confirmation": "round-trip-2468"}), "data")}),
                    edit: (rec) => {
                        openFromSidebar("Dashboard")
                        openFromSidebar("Staff & Roles")
                        tap(() => {
                            const member = shown("staffRow_" + rec.id)
                            return member ? shown("updateStaff", member) : null
                        })
                        return openedPopup("staffFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("staffName", "Farah S", editor)
                        return {"name": "Farah S"}
                    },
                    save: (rec, editor) => tap("saveStaff", editor),
                    write: (rec) => ["PUT", "/api/v1/staff/" + rec.id],
                    shows: ["name", "role", "role_name", "phone", "phone_number", "email", "phone_code"],
                    remove: (rec) => removeAt("/api/v1/staff/" + rec.id)
                },
                {
                    tag: "role",
                    savesEach: true,
                    seed: () => {
                        const ids = StandIn.read("/api/v1/permissions").data
                            .filter(p => ["Show Order", "Show Table", "Update Order"].indexOf(p.name) >= 0).map(p => p.id)
                        const added = StandIn.send("POST", "/api/v1/roles", {"display_name": "Night Supervisor", "permission_ids": ids})
                        const menu = StandIn.read("/api/v1/permissions").data.find(p => p.name === "Show Menu")
                        return {id: madeId(added, "data"), grant: menu.id}
                    },
                    read: (rec) => {
                        const role = StandIn.rows("SELECT name, display_name, is_default, restaurant_id FROM roles WHERE id = ?", [rec.id])
                        const held = StandIn.rows("SELECT permission_id FROM role_permissions WHERE role_id = ? ORDER BY permission_id",
                                                  [rec.id])
                        return role.length !== 1 ? {} : Object.assign({}, role[0],
                                                                      {"permissions": held.map(p => p.permission_id).join(",")})
                    },
                    edit: (rec) => {
                        openFromSidebar("Dashboard")
                        openFromSidebar("Staff & Roles")
                        tap("openRoles")
                        const view = waitFor("rolePermissionsView")
                        waitFor("toggle_" + rec.id + "_" + rec.grant, view)
                        return view
                    },
                    change: (rec, editor) => {
                        const before = StandIn.rows("SELECT permission_id FROM role_permissions WHERE role_id = ?", [rec.id])
                        tap("toggle_" + rec.id + "_" + rec.grant, editor)
                        const held = before.map(p => p.permission_id).concat([rec.grant]).sort((a, b) => a - b)
                        return {"permissions": held.join(",")}
                    },
                    write: (rec) => ["POST", "/api/v1/roles/" + rec.id + "/permissions/*"],
                    shows: ["enabled"],
                    remove: (rec) => removeAt("/api/v1/roles/" + rec.id)
                },
                {
                    tag: "expense category",
                    table: "expense_categories",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/expense-categories",
                                                          {"name": "Pest Control", "description": "Quarterly fumigation · कीट नियंत्रण",
                                                           "is_active": 0}), "data"),
                                  name: "Pest Control"}),
                    edit: (rec) => {
                        openScreen(21)
                        tap(buttonBeside("categoryList", rec.name, "editAction"))
                        return openedPopup("categorySheet")
                    },
                    change: (rec, editor) => {
                        typeInto("categoryDescriptionField", "Monthly fumigation", editor)
                        return {"description": "Monthly fumigation"}
                    },
                    save: (rec, editor) => tap("saveCategoryButton", editor),
                    write: (rec) => ["PUT", "/api/v1/expense-categories/" + rec.id],
                    shows: ["name", "description"],
                    remove: (rec) => removeAt("/api/v1/expense-categories/" + rec.id)
                },
                // A field cleared is sent cleared: the stored description goes.
                {
                    tag: "expense category, description cleared",
                    table: "expense_categories",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/expense-categories",
                                                          {"name": "Gas Refills", "description": "Two cylinders a week"}), "data"),
                                  name: "Gas Refills"}),
                    edit: (rec) => {
                        openScreen(21)
                        tap(buttonBeside("categoryList", rec.name, "editAction"))
                        return openedPopup("categorySheet")
                    },
                    change: (rec, editor) => {
                        typeInto("categoryDescriptionField", "", editor)
                        return {"description": null}
                    },
                    save: (rec, editor) => tap("saveCategoryButton", editor),
                    write: (rec) => ["PUT", "/api/v1/expense-categories/" + rec.id],
                    shows: ["name", "description"],
                    remove: (rec) => removeAt("/api/v1/expense-categories/" + rec.id)
                },
                {
                    tag: "expense",
                    table: "expenses",
                    seed: () => {
                        const categories = StandIn.read("/api/v1/expense-categories").data
                        const day = (offset) => Qt.formatDate(new Date(Date.now() + offset * 86400000), "yyyy-MM-dd")
                        return {id: madeId(StandIn.send("POST", "/api/v1/expenses",
                                                        {"expense_title": "Walk-in freezer repair",
                                                         "expense_category_id": categories[categories.length - 1].id,
                                                         "amount": 12345.67, "expense_date": day(0), "payment_status": "partial",
                                                         "payment_date": day(-1), "payment_due_date": day(10),
                                                         "payment_method": "cheque", "paid_to": "Frost Line Services",
                                                         "description": "Compressor replaced · कंप्रेसर"}), "data"),
                                title: "Walk-in freezer repair"}
                    },
                    edit: (rec) => {
                        openScreen(15)
                        tap(buttonBeside("expenseList", rec.title, "editAction"))
                        return openedPopup("expenseFormDialog")
                    },
                    change: (rec, editor) => {
                        typeInto("amountField", "12000", editor)
                        return {"amount": 12000}
                    },
                    save: (rec, editor) => tap("saveExpenseButton", editor),
                    write: (rec) => ["PUT", "/api/v1/expenses/" + rec.id],
                    shows: ["expense_title", "expense_category_id", "amount", "expense_date", "payment_status", "payment_date",
                            "payment_due_date", "payment_method", "paid_to", "description"],
                    remove: (rec) => removeAt("/api/v1/expenses/" + rec.id)
                },
                {
                    tag: "branch",
                    table: "branches",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/branches",
                                                          {"name": "Whitefield", "address": "ITPL Main Road, Whitefield, Bengaluru 560066",
                                                           "lat": 12.9698, "lng": 77.75, "is_active": false}), "branch"),
                                  name: "Whitefield"}),
                    edit: (rec) => {
                        openScreen(31)
                        tap(buttonBeside("branchGrid", rec.name, "editBranch"))
                        return openedPopup("branchPanel")
                    },
                    change: (rec, editor) => {
                        typeInto("branchAddress", "EPIP Zone, Whitefield", editor)
                        return {"address": "EPIP Zone, Whitefield"}
                    },
                    save: (rec, editor) => tap("saveBranch", editor),
                    write: (rec) => ["PUT", "/api/v1/branches/" + rec.id],
                    shows: ["name", "address", "lat", "lng", "is_active"],
                    remove: (rec) => removeAt("/api/v1/branches/" + rec.id)
                },
                {
                    tag: "reservation status",
                    table: "reservations",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/reservations", reservation("Devika Rao", "T4")),
                                             "reservation"),
                                  name: "Devika Rao", status: "🟡 Pending"}),
                    edit: (rec) => {
                        openFromSidebar("Dashboard")
                        openFromSidebar("Reservations")
                        typeInto("reservationSearch", rec.name)
                        return restingTarget(buttonBeside("reservationsGrid", rec.name, "statusPicker"))
                    },
                    change: (rec, editor) => {
                        rec.status = "⚪ No Show"
                        return {"reservation_status": "No_Show"}
                    },
                    // The card is made anew once the status is taken: its list is not waited for.
                    save: (rec, editor) => {
                        const picker = tap(editor)
                        tryVerify(() => picker.popup.opened, waitLimit)
                        tap(waitForText(rec.status, picker.popup))
                    },
                    write: (rec) => ["PUT", "/api/v1/reservations/" + rec.id],
                    shows: ["reservation_status"],
                    remove: (rec) => removeAt("/api/v1/reservations/" + rec.id)
                },
                {
                    tag: "reservation table",
                    table: "reservations",
                    seed: () => ({id: madeId(StandIn.send("POST", "/api/v1/reservations", reservation("Kabir Malhotra", "T4")),
                                             "reservation"),
                                  name: "Kabir Malhotra", table: "T4"}),
                    edit: (rec) => {
                        openFromSidebar("Dashboard")
                        openFromSidebar("Reservations")
                        typeInto("reservationSearch", rec.name)
                        tap(buttonBeside("reservationsGrid", rec.name, "tableChip"))
                        return openedPopup("assignTableSheet")
                    },
                    change: (rec, editor) => {
                        rec.table = "T5"
                        const t5 = StandIn.read("/api/v1/tables").tables.find(t => t.table_code === "T5")
                        return {"table_id": t5.id}
                    },
                    save: (rec, editor) => tap(() => shownWhere(item => item.objectName === "assignTile"
                                                                && item.modelData.tableCode === rec.table, editor)),
                    write: (rec) => ["PUT", "/api/v1/reservations/" + rec.id],
                    shows: ["table_id"],
                    remove: (rec) => removeAt("/api/v1/reservations/" + rec.id)
                },
                {
                    tag: "settings",
                    table: "restaurants",
                    seed: () => {
                        const held = StandIn.rows("SELECT * FROM restaurants ORDER BY id LIMIT 1")[0]
                        const answer = StandIn.send("POST", "/api/v1/restaurant-settings",
                                                    {"name": held.name, "phone_number": "+91 80 4123 4567",
                                                     "email": "hello@saffron.test", "address": "80 Feet Road, Koramangala 4th Block",
                                                     "upi_id": "saffrontable@okaxis", "theme_hex": "#0F766E"})
                        verify(answer && answer.status === true, JSON.stringify(answer))
                        return {id: held.id, held: held}
                    },
                    edit: (rec) => {
                        openScreen(18)
                        const view = waitFor("settingsView")
                        // The form is filled once the settings are loaded.
                        tryVerify(() => view.viewModel.loaded, waitLimit)
                        tryCompare(editableIn(waitFor("upiField", view)), "text", "saffrontable@okaxis", waitLimit)
                        return view
                    },
                    change: (rec, editor) => {
                        typeInto("addressField", "12 Church Street", editor)
                        return {"address": "12 Church Street"}
                    },
                    save: (rec, editor) => tap("saveRestaurantSettings", editor),
                    write: (rec) => ["POST", "/api/v1/restaurant-settings"],
                    shows: ["name", "phone_number", "email", "address", "upi_id"],
                    // The restaurant is every test's: what it held comes back.
                    remove: (rec) => {
                        const h = rec.held
                        const answer = StandIn.send("POST", "/api/v1/restaurant-settings",
                                                    {"name": h.name, "phone_number": h.phone_number || "", "email": h.email || "",
                                                     "address": h.address || "", "upi_id": h.upi_id || "",
                                                     "theme_hex": h.theme_hex || ""})
                        verify(answer && answer.status === true, JSON.stringify(answer))
                    }
                }
            ]
        }

        function test_roundTrip(row) {
            roundTrip(row)
        }
    }
}
