import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The round trip of an editor of an existing record, one row of a table test each: a record the
// stand-in holds, every field set to something other than its default, is opened in its editor
// through the screens and saved with no change, and the stand-in stores it as it was; opened
// again with one field changed, only that field changed. Every body the editor sends holds only
// the fields it shows. Records are compared as the stand-in's database holds them, column by
// column (StandIn.rows), so a field no answer shows counts too.
//
// A row (an object of the test's `_data` list, handed to roundTrip()):
//   tag          the row's name
//   role         who signs in (default "admin")
//   seed()       makes the record at the stand-in (StandIn.send, as its admin) and gives back what
//                the other functions need, at least `id`
//   table        the record's database table: read() is then its row with the record's id
//   read(rec)    else: the record as stored, an object of named values
//   edit(rec)    opens the record's editor through the screens and gives it back (a dialog, a form)
//   change(rec, editor)  changes one field in the open editor, as the user does; gives back what
//                the stand-in should then hold in place of what it held: { column: value }
//   save(rec, editor)    saves, as the user does (taps the editor's save button)
//   write(rec)   [method, path] of the request a save sends ("*" at the end matches the path's start)
//   shows        the keys a body it sends may hold: the fields the editor shows
//   savesEach    the editor has no save: each change is sent as it is made (a no-change opening
//                sends nothing)
//   remove(rec)  takes the record away again, or puts back what the row changed (optional)
E2eCase {
    id: trip

    // Columns that note when a write happened, not what the record holds.
    readonly property var stampColumns: ["updated_at"]

    function roundTrip(row) {
        openApp(row.role || "admin")
        const rec = row.seed()
        verify(rec && rec.id !== undefined && rec.id !== null, row.tag + ": the seed made no record")
        try {
            const before = recordOf(row, rec)
            verify(Object.keys(before).length > 0, row.tag + ": the stand-in holds no record " + rec.id)
            // Saved with no change: stored as it was.
            saveThroughEditor(row, rec, null)
            compareRecords(row.tag + ", saved with no change", recordOf(row, rec), before)
            // One field changed: only that field changed.
            const changed = saveThroughEditor(row, rec, row.change)
            verify(Object.keys(changed).length > 0, row.tag + ": the change names no stored field")
            const expected = Object.assign({}, before, changed)
            compareRecords(row.tag + ", saved with one field changed", recordOf(row, rec), expected)
        } finally {
            if (row.remove)
                row.remove(rec)
        }
    }

    // The record as the stand-in stores it.
    function recordOf(row, rec) {
        if (row.read)
            return row.read(rec)
        const rows = StandIn.rows("SELECT * FROM " + row.table + " WHERE id = ?", [rec.id])
        return rows.length === 1 ? rows[0] : {}
    }

    // Opens the editor, makes the change (if any) and saves; waits for the write and checks that
    // its body holds only what the editor shows. Gives back the change's stored values.
    function saveThroughEditor(row, rec, change) {
        const write = row.write(rec)
        const sent = StandIn.requestCount(write[0], write[1])
        const editor = row.edit(rec)
        const changed = change ? change(rec, editor) : {}
        if (row.savesEach && !change) {
            // Nothing to save: opening the editor wrote nothing.
            verify(StandIn.requestsEnded(), row.tag + ": requests still open after the editor opened")
            compare(StandIn.requestCount(write[0], write[1]), sent, row.tag + ": opening the editor wrote")
            return changed
        }
        if (!row.savesEach)
            row.save(rec, editor)
        waitForRequests(write[0], write[1], sent + 1)
        const body = StandIn.lastBody(write[0], write[1])
        verify(body !== null && typeof body === "object", row.tag + ": no JSON body was sent")
        const unshown = Object.keys(body).filter(key => row.shows.indexOf(key) < 0)
        verify(unshown.length === 0, row.tag + " sends what its editor does not show: "
               + unshown.map(key => key + "=" + JSON.stringify(body[key])).join(", "))
        // The answer (and the reload it starts) has come in before the record is read again.
        verify(StandIn.requestsEnded(), row.tag + ": requests still open after the save")
        // A dialog or sheet closes once its save was accepted.
        if (editor && editor.opened !== undefined)
            tryVerify(() => !editor.visible, waitLimit, row.tag + ": the editor stays open after its save")
        return changed
    }

    // Every column of the record as expected, the stamps of the write aside; the failure names
    // each column that differs.
    function compareRecords(what, actual, expected) {
        const keys = Object.keys(expected).concat(Object.keys(actual).filter(k => !(k in expected)))
        const differ = keys.filter(k => stampColumns.indexOf(k) < 0
                                   && JSON.stringify(actual[k]) !== JSON.stringify(expected[k]))
        verify(differ.length === 0, what + ": " + differ.map(k => k + " is " + JSON.stringify(actual[k])
                                                              + ", not " + JSON.stringify(expected[k])).join("; "))
    }

    // The screen of the module directory by its id, made anew (from the dashboard): an editor
    // opened again shows what its screen loaded afresh.
    function openScreen(subViewId) {
        openFromSidebar("Dashboard")
        openFromDirectory(subViewId)
    }
}
