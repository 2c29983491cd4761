import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1100
    height: 800

    Component { id: expensesComponent; RestaurantExpensesView {} }
    Component { id: categoriesComponent; RestaurantExpenseCategoriesView {} }

    TestCase {
        id: testCase
        name: "ExpenseScreens"
        when: windowShown

        // The demo answers: two vouchers, two categories, the payment methods; saves accepted.
        function init() {
            Rig.signIn(["Admin"], [])
            Rig.clearRequests()
            Rig.script("GET", "/api/v1/expenses", 200, `{"success": true, "meta": {"total_amount": 1700.5},
                "data": [{"id": 1, "expense_title": "Fresh Dairy", "amount": 500, "payment_status": "paid",
                          "payment_method": "cash", "paid_to": "Kisan Mandi", "expense_date": "2024-05-03",
                          "category": {"id": 3, "name": "Dairy"}},
                         {"id": 2, "expense_title": "Gas Cylinder", "amount": 1200.5, "payment_status": "pending",
                          "payment_method": "bank_transfer", "expense_date": "2024-05-04",
                          "category": {"id": 4, "name": "Utilities"}}]}`)
            Rig.script("GET", "/api/v1/expense-categories", 200, `{"success": true, "data": [
                {"id": 3, "name": "Dairy", "is_active": true}, {"id": 4, "name": "Utilities", "is_active": true}]}`)
            Rig.script("GET", "/api/v1/expenses/payment-methods", 200, `{"success": true, "data": []}`)
            Rig.script("POST", "/api/v1/expenses", 201, `{"success": true}`)
            Rig.script("POST", "/api/v1/expense-categories", 201, `{"success": true}`)
        }

        function find(item, name) { return findChild(item, name) }
        // The shown items of that name under item.
        function shownNamed(item, name) {
            const out = []
            const walk = (it) => {
                if (!it || !it.visible)
                    return
                if (it.objectName === name)
                    out.push(it)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out
        }

        // A role that may see expenses but not manage them is offered no add, edit or delete, in
        // the table and in the cards, on both screens; a grant shows them at once.
        function test_actionsFollowThePermissions_data() {
            return [
                { tag: "vouchers as a table", component: expensesComponent, width: 1000, list: "expenseList", add: "addExpenseButton" },
                { tag: "vouchers as cards", component: expensesComponent, width: 700, list: "expenseList", add: "addExpenseButton" },
                { tag: "categories as a table", component: categoriesComponent, width: 1000, list: "categoryList", add: "addCategoryButton" },
                { tag: "categories as cards", component: categoriesComponent, width: 600, list: "categoryList", add: "addCategoryButton" },
            ]
        }
        function test_actionsFollowThePermissions(data) {
            Rig.signIn(["Cashier"], ["Show Expense", "Show Reports"])
            const screen = createTemporaryObject(data.component, root, { width: data.width })
            const list = find(screen, data.list)
            tryCompare(list, "count", 2)
            verify(Painted.frame(screen))
            verify(!find(screen, data.add).visible)
            compare(shownNamed(list, "editAction").length, 0)
            compare(shownNamed(list, "deleteAction").length, 0)
            if (data.list === "expenseList")
                compare(shownNamed(list, "viewAction").length, 2)
            // A table shows no ACTION column that holds nothing.
            compare(shownTexts(screen, "ACTION").length, 0)

            Rig.signIn(["Cashier"], ["Show Expense", "Manage Expenses"])
            tryVerify(() => find(screen, data.add).visible)
            tryCompare(shownNamed(list, "editAction"), "length", 2)
            compare(shownNamed(list, "deleteAction").length, 2)
            if (data.width >= 1000)
                compare(shownTexts(screen, "ACTION").length, 1)
        }
        // The shown texts under item that read exactly so.
        function shownTexts(item, text) {
            const out = []
            const walk = (it) => {
                if (!it || !it.visible || it.width <= 0)
                    return
                if (it.text === text)
                    out.push(it)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out
        }

        // The screens look like the rest: their buttons and row actions are the administration
        // buttons with drawn icons, the search box the framed one; no glyph stands for an action.
        function test_screensUseTheSharedControls_data() {
            return [
                { tag: "vouchers as a table", component: expensesComponent, width: 1000, list: "expenseList",
                  buttons: ["refreshButton", "exportButton", "filterButton", "addExpenseButton"], search: "searchField" },
                { tag: "vouchers as cards", component: expensesComponent, width: 700, list: "expenseList",
                  buttons: ["refreshButton", "exportButton", "filterButton", "addExpenseButton"], search: "searchField" },
                { tag: "categories as a table", component: categoriesComponent, width: 1000, list: "categoryList",
                  buttons: ["refreshButton", "addCategoryButton"], search: "categorySearch" },
                { tag: "categories as cards", component: categoriesComponent, width: 600, list: "categoryList",
                  buttons: ["refreshButton", "addCategoryButton"], search: "categorySearch" },
            ]
        }
        function test_screensUseTheSharedControls(data) {
            const screen = createTemporaryObject(data.component, root, { width: data.width })
            const list = find(screen, data.list)
            tryCompare(list, "count", 2)
            verify(Painted.frame(screen))
            const glyphs = []
            const walk = (it) => {
                if (!it || !it.visible)
                    return
                if (typeof it.text === "string" && ["◉", "✎", "✕"].some(g => it.text.indexOf(g) >= 0))
                    glyphs.push(it.text)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(screen)
            compare(glyphs, [])
            for (const name of data.buttons) {
                const button = find(screen, name)
                verify(button.iconName !== undefined && button.iconName.length > 0, name + " has no drawn icon")
                if (button.text.length > 0)
                    compare(Painted.problem(button, Painted.text(button)), "", name)
            }
            verify(find(screen, data.search).iconName === "search")
            for (const name of ["editAction", "deleteAction"]) {
                const actions = shownNamed(list, name)
                compare(actions.length, 2, name)
                verify(actions[0].iconName.length > 0, name)
            }
        }

        // The voucher form looks like the other forms: a drawn icon beside its title (no glyph),
        // framed fields and the filled save button.
        function test_voucherFormUsesTheSharedControls() {
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            tryCompare(find(screen, "expenseList"), "count", 2)
            mouseClick(find(screen, "addExpenseButton"))
            const dialog = find(screen, "expenseFormDialog")
            tryCompare(dialog, "opened", true)
            const title = findChild(dialog.header, "formTitle")
            compare(title.text, "Add Expense")
            verify(Painted.frame(dialog.contentItem))
            compare(Painted.problem(title, Painted.text(title)), "")
            for (const name of ["titleField", "amountField", "paidToField"])
                verify(find(dialog.contentItem, name).clearable !== undefined, name + " is not the framed field")
            compare(findChild(dialog.footer, "saveExpenseButton").kind, "filled")
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // Reached all the same (the form kept open when the permission went), a save sends nothing.
        function test_saveWithoutThePermissionSendsNothing() {
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            tryCompare(find(screen, "expenseList"), "count", 2)
            mouseClick(find(screen, "addExpenseButton"))
            const dialog = find(screen, "expenseFormDialog")
            tryCompare(dialog, "opened", true)
            dialog.form.title = "Milk"
            dialog.form.amount = "250"
            dialog.form.category = "Utilities"
            Rig.signIn(["Cashier"], ["Show Expense"])
            mouseClick(find(dialog, "saveExpenseButton"))
            verify(StandIn.requestsEnded())
            compare(Rig.requestCount("POST", "/api/v1/expenses"), 0)
            verify(dialog.visible)
            dialog.close()
        }

        function test_expensesListSearchAndAdd() {
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            verify(screen)
            const list = find(screen, "expenseList")
            tryCompare(list, "count", 2)
            compare(find(screen, "totalText").text, "₹1,700.5")
            compare(find(screen, "footerTotal").text, "Total Displayed: ₹1,700.5")

            const search = find(screen, "searchField")
            search.forceActiveFocus()
            keyClick(Qt.Key_G); keyClick(Qt.Key_A); keyClick(Qt.Key_S)
            tryCompare(list, "count", 1)
            compare(find(screen, "footerTotal").text, "Total Displayed: ₹1,200.5")

            mouseClick(find(screen, "addExpenseButton"))
            const dialog = find(screen, "expenseFormDialog")
            tryCompare(dialog, "opened", true)
            dialog.form.title = "Milk"
            dialog.form.amount = "250"
            dialog.form.category = "Utilities"
            dialog.form.paidTo = "Kisan Mandi"
            mouseClick(find(dialog, "saveExpenseButton"))
            tryCompare(dialog, "visible", false)
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/expenses"))
            compare(body.expense_title, "Milk")
            compare(body.expense_category_id, 4)
            compare(body.amount, 250)
            compare(body.payment_method, "cash")
            compare(body.paid_to, "Kisan Mandi")
        }

        // The footer's total is drawn whole inside the list's card. The first expenses screen of
        // the run showed "Total Displayed: ₹1,4": its card, hidden while the first load ran,
        // kept the width of "₹0" for the total. Checked first of all (initTestCase), and again
        // after a search that narrows the list and widens it again.
        function footerTotalProblem(screen) {
            const card = find(screen, "expenseListCard")
            const total = find(screen, "footerTotal")
            if (!card || !total)
                return "no card or no total"
            verify(Painted.frame(screen))
            return Painted.outside(total, card)
        }
        function initTestCase() {
            init()
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            tryCompare(find(screen, "expenseList"), "count", 2)
            compare(find(screen, "footerTotal").text, "Total Displayed: ₹1,700.5")
            compare(footerTotalProblem(screen), "")
        }
        function test_footerTotalShowsWhole() {
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            const list = find(screen, "expenseList")
            tryCompare(list, "count", 2)
            compare(footerTotalProblem(screen), "")
            const search = find(screen, "searchField")
            search.forceActiveFocus()
            keyClick(Qt.Key_G); keyClick(Qt.Key_A); keyClick(Qt.Key_S)
            tryCompare(list, "count", 1)
            compare(footerTotalProblem(screen), "")
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Backspace)
            tryCompare(list, "count", 2)
            compare(find(screen, "footerTotal").text, "Total Displayed: ₹1,700.5")
            compare(footerTotalProblem(screen), "")
        }

        // The delete question opens, names the voucher and deletes it, without a warning from
        // the screen's own code (its size was a binding loop).
        function test_deleteAsksFirst() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            Rig.script("DELETE", "/api/v1/expenses/2", 200, `{"success": true}`)
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            const list = find(screen, "expenseList")
            tryCompare(list, "count", 2)
            waitForRendering(screen)
            const row = shownNamed(list, "deleteAction")[1]
            mouseClick(row)
            const dialog = find(screen, "deleteExpenseDialog")
            tryCompare(dialog, "opened", true)
            const question = find(dialog.contentItem, "deleteExpenseQuestion")
            compare(question.text, "Are you sure you want to delete \"Gas Cylinder\"? This expense voucher will be permanently removed.")
            waitForRendering(dialog.contentItem)
            compare(Painted.problem(question, question), "")
            mouseClick(find(dialog.footer, "confirmDelete"))
            tryCompare(dialog, "visible", false)
            tryVerify(() => Rig.requestLines().indexOf("DELETE /api/v1/expenses/2") >= 0)
        }

        // A due date warns in red only while the voucher is owed: once paid, it is plain.
        function test_dueDateWarnsOnlyWhileOwed() {
            Rig.script("GET", "/api/v1/expenses", 200, `{"success": true, "data": [
                {"id": 1, "expense_title": "Fresh Dairy", "amount": 500, "payment_status": "paid",
                 "payment_due_date": "2024-05-10", "expense_date": "2024-05-03", "category": {"id": 3, "name": "Dairy"}},
                {"id": 2, "expense_title": "Gas Cylinder", "amount": 1200.5, "payment_status": "pending",
                 "payment_due_date": "2024-06-01", "expense_date": "2024-05-04", "category": {"id": 4, "name": "Utilities"}},
                {"id": 3, "expense_title": "Rent", "amount": 9000, "payment_status": "pending",
                 "expense_date": "2024-05-05", "category": {"id": 4, "name": "Utilities"}}]}`)
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            const list = find(screen, "expenseList")
            tryCompare(list, "count", 3)
            const red = Qt.color("#DC2626")
            tryVerify(() => find(screen, "dueDate_2") !== null)
            const paid = find(screen, "dueDate_0")
            compare(paid.text, "10 May, 2024")
            verify(!Qt.colorEqual(paid.color, red), "a paid voucher's due date is painted " + paid.color)
            const owed = find(screen, "dueDate_1")
            compare(owed.text, "01 Jun, 2024")
            verify(Qt.colorEqual(owed.color, red))
            const none = find(screen, "dueDate_2")
            compare(none.text, "--")
            verify(!Qt.colorEqual(none.color, red))
        }

        // The form's drop-downs list their entries as written ("&" and all); the status list keeps
        // its capitalised entries.
        function test_expenseFormEntriesAreDrawnAsWritten_data() {
            return [
                { tag: "category", field: "categoryField", entry: "Tea & Snacks", drawn: "Tea & Snacks" },
                { tag: "status", field: "statusField", entry: "pending", drawn: "Pending" },
            ]
        }
        function test_expenseFormEntriesAreDrawnAsWritten(data) {
            Rig.script("GET", "/api/v1/expense-categories", 200, `{"success": true, "data": [
                {"id": 3, "name": "Dairy", "is_active": true}, {"id": 5, "name": "Tea & Snacks", "is_active": true}]}`)
            const screen = createTemporaryObject(expensesComponent, root, { width: 1000 })
            tryCompare(find(screen, "expenseList"), "count", 2)
            mouseClick(find(screen, "addExpenseButton"))
            const dialog = find(screen, "expenseFormDialog")
            tryCompare(dialog, "opened", true)
            const box = find(dialog, data.field)
            tryVerify(() => box.find(data.entry) >= 0)
            const index = box.find(data.entry)
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            const list = box.popup.contentItem
            tryVerify(() => list.itemAtIndex(index) !== null)
            const entry = list.itemAtIndex(index)
            compare(Painted.drawnText(entry), data.drawn)
            compare(Painted.problem(entry, Painted.text(entry)), "")
            mouseClick(entry)
            tryCompare(box.popup, "visible", false)
            compare(box.displayText, data.drawn)
            dialog.close()
        }

        function test_expenseFormRefusesBlankTitle() {
            const screen = createTemporaryObject(expensesComponent, root, { width: 700 })
            tryCompare(find(screen, "expenseList"), "count", 2)
            mouseClick(find(screen, "addExpenseButton"))
            const dialog = find(screen, "expenseFormDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(find(dialog, "saveExpenseButton"))
            verify(StandIn.requestsEnded())
            verify(dialog.visible)
            compare(Rig.requestCount("POST", "/api/v1/expenses"), 0)
            dialog.close()
        }

        // The category sheet shows its close button and Save whole inside it, at 1440 and at 800
        // wide; the delete question opens without a warning from the screen's own code (its
        // size was a binding loop).
        function test_categorySheetAndDeleteQuestion_data() {
            return [{ tag: "1440 wide", width: 1273 }, { tag: "800 wide", width: 634 }]
        }
        function test_categorySheetAndDeleteQuestion(data) {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            const screen = createTemporaryObject(categoriesComponent, root, { width: data.width })
            const list = find(screen, "categoryList")
            tryCompare(list, "count", 2)
            mouseClick(find(screen, "addCategoryButton"))
            const sheet = find(screen, "categorySheet")
            tryCompare(sheet, "opened", true)
            verify(Painted.frame(sheet.contentItem))
            for (const name of ["closeCategorySheet", "saveCategoryButton"]) {
                const button = findChild(sheet, name)
                verify(button, name)
                compare(Painted.outside(button, sheet.contentItem), "", name)
                compare(Painted.outside(button, button.parent.parent), "", name)
            }
            compare(Painted.problem(findChild(sheet, "saveCategoryButton"), Painted.text(findChild(sheet, "saveCategoryButton"))), "")
            sheet.close()
            tryCompare(sheet, "visible", false)

            verify(Painted.frame(screen))
            mouseClick(shownNamed(list, "deleteAction")[1])
            const dialog = find(screen, "deleteCategoryDialog")
            tryCompare(dialog, "opened", true)
            verify(Painted.frame(dialog.contentItem))
            const question = find(dialog.contentItem, "deleteCategoryQuestion")
            compare(Painted.outside(question, dialog.contentItem), "")
            compare(Painted.problem(find(dialog.footer, "confirmDelete"), Painted.text(find(dialog.footer, "confirmDelete"))), "")
            mouseClick(find(dialog.footer, "cancelDelete"))
            tryCompare(dialog, "visible", false)
        }

        function test_categoriesSearchAndAdd() {
            const screen = createTemporaryObject(categoriesComponent, root, { width: 1000 })
            verify(screen)
            const list = find(screen, "categoryList")
            tryCompare(list, "count", 2)
            compare(find(screen, "categoryCount").text, "2 Categories")
            const search = find(screen, "categorySearch")
            search.forceActiveFocus()
            keyClick(Qt.Key_U); keyClick(Qt.Key_T)
            tryCompare(list, "count", 1)

            mouseClick(find(screen, "addCategoryButton"))
            const sheet = find(screen, "categorySheet")
            tryCompare(sheet, "opened", true)
            const save = find(sheet.contentItem, "saveCategoryButton") || findChild(sheet, "saveCategoryButton")
            verify(save)
            mouseClick(save)
            verify(StandIn.requestsEnded())
            compare(Rig.requestCount("POST", "/api/v1/expense-categories"), 0)
            const name = find(sheet.contentItem, "categoryNameField") || findChild(sheet, "categoryNameField")
            name.forceActiveFocus()
            keyClick(Qt.Key_F); keyClick(Qt.Key_O); keyClick(Qt.Key_I); keyClick(Qt.Key_L)
            mouseClick(save)
            tryCompare(sheet, "visible", false)
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/expense-categories")).name, "foil")
        }
    }
}
