import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Administration against the stand-in: a waiter's account added by the admin signs in.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "AdministrationEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_staffAccountIsAdded() {
            openApp("admin")
            openFromSidebar("Staff & Roles")
            tap("addStaff")
            const dialog = openedPopup("staffFormDialog")
            typeInto("staffName", "Suresh Pillai", dialog)
            typeInto("staffEmail", "suresh@quenmora.test", dialog)
            typeInto("staffPhone", "9812345670", dialog)
            typeInto("staffPassword", "tables-2468", dialog)
            choose("staffRole", "Waiter", dialog)
            const sent = StandIn.requestCount("POST", "/api/v1/staff")
            tap("saveStaff", dialog)
            waitForRequests("POST", "/api/v1/staff", sent + 1)
            const body = StandIn.lastBody("POST", "/api/v1/staff")
            compare([body.name, body.email, body.phone, body.role], ["Suresh Pillai", "suresh@quenmora.test", "9812345670", "waiter"])
            waitForBanner("success: Suresh Pillai added to staff")
            const stored = StandIn.read("/api/v1/staff").data.filter(s => s.email === "suresh@quenmora.test")
            compare(stored.map(s => [s.name, s.phone_number, s.role_name, s.status].join(" | ")),
                    ["Suresh Pillai | 9812345670 | waiter | active"])
            // The account signs in with the password typed, as a waiter.
            const signIn = StandIn.send("POST", "/api/v1/auth/login",
                                        {"email": "suresh@quenmora.test", "password": "tables-2468", "device_name": "Test"})
            verify(signIn.success, JSON.stringify(signIn))
            compare(signIn.user.name, "Suresh Pillai")
        }
    }
}
