import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1440
    height: 900

    Component { id: sheetComponent; PosOrderBillSheet {} }

    TestCase {
        name: "PosBillSheet"
        when: windowShown

        function init() { Hooks.reset(); CheckoutHooks.serveBillSheetOrder() }
        function cleanup() { CheckoutHooks.reset() }

        function openSheet() {
            const sheet = createTemporaryObject(sheetComponent, root)
            verify(sheet)
            sheet.show(42, 525, null, null, null)
            tryCompare(sheet, "opened", true)
            tryVerify(() => findChild(sheet.contentItem, "sheetTitle") !== null && !sheet.model.isLoading)
            return sheet
        }
        function part(sheet, name) { return findChild(sheet.contentItem, name) }

        // The order as loaded, then "Confirm Order" and "Move Order to KOT" through the stepper.
        function test_stepperMainPath() {
            const sheet = openSheet()
            compare(sheet.width, 480)
            compare(sheet.x, root.width - 480)
            tryCompare(part(sheet, "sheetTitle"), "text", "Order #0012")
            compare(part(sheet, "typeText").text, "Dine In")
            compare(part(sheet, "dateTimeText").text, "05 Mar 2024, 01:37 PM")
            compare(part(sheet, "statusChip").text, "Order Placed")
            compare(part(sheet, "summary_Total").text, "₹525.00")
            compare(part(sheet, "summary_SGST (2.5%)").text, "₹12.50")
            const advance = part(sheet, "advanceButton")
            verify(advance.visible)
            mouseClick(advance)
            tryCompare(part(sheet, "statusChip"), "text", "Order Confirmed")
            compare(Rig.requestCount("PUT", "/api/v1/orders/42/status"), 1)
            verify(part(sheet, "step_1").reached)
            verify(!part(sheet, "step_2").reached)
            mouseClick(part(sheet, "advanceButton"))
            tryCompare(part(sheet, "statusChip"), "text", "KOT Sent")
            compare(CheckoutHooks.ticketCount(), 1)
            verify(!part(sheet, "advanceButton").visible)
            // Past the kitchen step the close button closes at once.
            mouseClick(part(sheet, "sheetClose"))
            tryCompare(sheet, "visible", false)
        }

        // A part-paid order shows what was paid and what is owed and keeps its delete for lines
        // only; a paid order offers no delete at all and reads "PAID" beside "Completed".
        function test_paidAndPartPaidOrders() {
            Rig.script("GET", "/api/v1/orders/42", 200, `{"status": true, "order": {"id": 42, "order_number": "ORD-28",
                "order_type": "dine_in", "status": "billed", "order_status": "served", "payment_status": "partial",
                "sub_total": 700, "total_tax_amount": 35, "total": 735, "amount_paid": 200, "amount_due": 535,
                "items": [{"id": 901, "item_name": "Thali", "quantity": 2, "price": 350, "amount": 700}]}}`)
            let sheet = openSheet()
            tryCompare(part(sheet, "summary_Paid"), "text", "₹200.00")
            compare(part(sheet, "summary_Balance Due").text, "₹535.00")
            compare(part(sheet, "summary_Balance Returned"), null)
            compare(part(sheet, "billChip").text, "PART PAID")
            verify(part(sheet, "deleteLine_0").visible)
            verify(!part(sheet, "deleteAction").visible)
            verify(part(sheet, "addPaymentButton").visible)
            sheet.close()
            tryCompare(sheet, "visible", false)

            Rig.script("GET", "/api/v1/orders/42", 200, `{"status": true, "order": {"id": 42, "order_number": "ORD-28",
                "order_type": "dine_in", "status": "paid", "order_status": "completed", "payment_status": "paid",
                "sub_total": 700, "total_tax_amount": 35, "total": 735, "amount_paid": 735, "amount_due": 0,
                "items": [{"id": 901, "item_name": "Thali", "quantity": 2, "price": 350, "amount": 700}]}}`)
            sheet = openSheet()
            tryCompare(part(sheet, "statusChip"), "text", "Completed")
            compare(part(sheet, "billChip").text, "PAID")
            compare(part(sheet, "summary_Balance Returned").text, "₹0.00")
            verify(!part(sheet, "deleteLine_0").visible)
            verify(!part(sheet, "deleteAction").visible)
            verify(!part(sheet, "addPaymentButton").visible)
            verify(part(sheet, "printAction").visible)
            sheet.close()
            tryCompare(sheet, "visible", false)

            // Put on the customer's account with nothing paid: owed, so no Delete.
            Rig.script("GET", "/api/v1/orders/42", 200, `{"status": true, "order": {"id": 42, "order_number": 28,
                "formatted_order_number": "ORD-28", "order_type": "pickup", "status": "billed", "order_status": "billed",
                "payment_status": "due", "payment_method": "due", "sub_total": 700, "total_tax_amount": 35, "total": 735,
                "amount_paid": 0, "items": [{"id": 901, "item_name": "Thali", "quantity": 2, "price": 350, "amount": 700}]}}`)
            sheet = openSheet()
            tryCompare(part(sheet, "billChip"), "text", "DUE")
            compare(part(sheet, "sheetTitle").text, "Order ORD-28")
            compare(part(sheet, "summary_Paid").text, "₹0.00")
            compare(part(sheet, "summary_Balance Due").text, "₹735.00")
            compare(part(sheet, "summary_Balance Returned"), null)
            verify(!part(sheet, "deleteAction").visible)
            verify(part(sheet, "addPaymentButton").visible)
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        // Every header chip is drawn inside the sheet: they wrap rather than run past its edge.
        function test_headerChipsStayInside() {
            for (const width of [1440, 800]) {
                root.width = width
                const sheet = openSheet()
                const chips = part(sheet, "billChips")
                verify(Painted.frame(sheet.contentItem))
                for (const name of ["tableButton", "customerLink", "waiterField", "billChip", "posChip"]) {
                    const chip = findChild(chips, name)
                    verify(chip.visible, name)
                    compare(Painted.outside(chip, sheet.contentItem), "", name + " at " + width)
                }
                sheet.close()
                tryCompare(sheet, "visible", false)
            }
            root.width = 1440
        }

        // Closing before the kitchen step asks first; "Close Anyway" closes.
        function test_noticeBeforeClosing() {
            const sheet = openSheet()
            mouseClick(part(sheet, "sheetClose"))
            const notice = findChild(sheet, "kotNotice")
            tryCompare(notice, "opened", true)
            verify(sheet.visible)
            mouseClick(findChild(notice.contentItem, "closeAnyway"))
            tryCompare(sheet, "visible", false)
            compare(Rig.requestCount("PUT", "/api/v1/orders/42/status"), 0)
        }

        // Cancel: the first reason is marked; the confirmation sends it without a blank comment.
        function test_cancelWithTheFirstReason() {
            const sheet = openSheet()
            tryVerify(() => sheet.model.cancelReasons.length === 1)
            mouseClick(part(sheet, "cancelAction"))
            const cancelSheet = findChild(sheet, "cancelSheet")
            tryCompare(cancelSheet, "opened", true)
            verify(findChild(cancelSheet.contentItem, "reason_3").checked)
            mouseClick(findChild(cancelSheet.contentItem, "confirmCancel"))
            tryCompare(part(sheet, "statusChip"), "text", "Order Cancelled")
            compare(Rig.requestCount("POST", "/api/v1/orders/42/cancel"), 1)
            compare(Rig.lastBody("POST", "/api/v1/orders/42/cancel"), "{\"cancel_reason_id\":3}")
            verify(!part(sheet, "cancelAction").visible)
        }
    }
}
