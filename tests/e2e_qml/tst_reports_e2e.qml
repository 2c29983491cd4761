import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "ReportsEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_salesReportOfAPeriod() {
            openApp("cashier")
            openFromDirectory(23)
            waitFor("salesReportScreen")
            // The period's first load ends before the period changes (an answer that arrives
            // while the drop-down opens closes it).
            waitForRequests("GET", "/api/v1/reports/sales", 1)
            verify(StandIn.requestsEnded())
            // "Last 7 Days": from a week ago to today.
            const day = (offset) => {
                const d = new Date()
                d.setDate(d.getDate() - offset)
                return Qt.formatDate(d, "yyyy-MM-dd")
            }
            choose("presetDropdown", "Last 7 Days")
            tryVerify(() => {
                const q = StandIn.lastQuery("GET", "/api/v1/reports/sales")
                return q.length > 0 && q[0][1] === day(7)
            }, 10000, "no sales report of the last seven days was asked for")
            const query = StandIn.lastQuery("GET", "/api/v1/reports/sales")
            compare(query, [["start_date", day(7)], ["end_date", day(0)], ["start_time", "00:00"], ["end_time", "23:59"]])

            // The ledger shows the stand-in's figures for that period.
            const answer = StandIn.read("/api/v1/reports/sales?start_date=" + day(7) + "&end_date=" + day(0)
                                        + "&start_time=00:00&end_time=23:59").data
            const gross = answer.sales.reduce((sum, d) => sum + d.total_amount, 0)
            verify(gross > 0)
            const grossText = "₹" + Number(gross).toLocaleString(Qt.locale("en_IN"), "f", 2)
            waitForText(grossText, waitFor("heroCard"))
            waitForText(String(answer.sales.reduce((sum, d) => sum + d.total_orders, 0)), waitFor("heroCard"))
        }
    }
}
