import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// Where the POS side sheets and the merge dialog put their parts: the close button at the right
// edge of the sheet, the merge rows' texts beside their boxes, and only other tables offered.
Item {
    id: root
    width: 1440
    height: 900

    Component { id: draftsComponent; PosDraftsSheet {} }
    Component { id: ongoingComponent; PosOngoingOrdersSheet {} }
    Component { id: mergeComponent; PosMergeTablesDialog {} }

    TestCase {
        name: "PosSheetLayout"
        when: windowShown

        function init() { Hooks.reset() }

        // The right edge of an item in the window.
        function rightEdge(item) { return item.mapToItem(null, item.width, 0).x }

        function test_closeButtonAtTheRightEdge_data() {
            return [
                { tag: "drafts", component: draftsComponent, header: "draftsHeader", close: "draftsClose" },
                { tag: "ongoing orders", component: ongoingComponent, header: "ongoingHeader", close: "ongoingClose" },
            ]
        }
        function test_closeButtonAtTheRightEdge(data) {
            const sheet = createTemporaryObject(data.component, root)
            sheet.open()
            tryCompare(sheet, "opened", true)
            const close = findChild(sheet.contentItem, data.close)
            const header = findChild(sheet.contentItem, data.header)
            verify(Painted.frame(sheet.contentItem))
            // The sheet's margin of 16 is all that stands between the button and the edge.
            fuzzyCompare(rightEdge(close), sheet.x + sheet.width - 16, 1)
            fuzzyCompare(rightEdge(header), rightEdge(close), 1)
            compare(Painted.outside(close, sheet.contentItem), "")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        // The rows offer the other tables with a running bill, their texts right beside the box.
        function test_mergeRows() {
            Hooks.setRunningTables()
            const dialog = createTemporaryObject(mergeComponent, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(findChild(dialog.contentItem, "mergeRow_8") !== null)
            compare(findChild(dialog.contentItem, "mergeRow_7"), null)
            compare(findChild(dialog.contentItem, "mergeRow_9"), null)
            const row = findChild(dialog.contentItem, "mergeRow_8")
            verify(Painted.frame(row))
            const box = findChild(row, "mergeCheck")
            const title = findChild(row, "mergeTitle")
            const gap = title.mapToItem(row, 0, 0).x - box.mapToItem(row, box.width, 0).x
            verify(gap >= 0 && gap <= 12, "the row's text starts " + gap + " from its box")
            // The text is drawn from the label's left edge.
            compare(title.horizontalAlignment, Text.AlignLeft)
            verify(title.contentWidth <= title.width + 0.5)
            compare(Painted.outside(title, row), "")
            dialog.close()
            tryCompare(dialog, "visible", false)
        }
    }
}
