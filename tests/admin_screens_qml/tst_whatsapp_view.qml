import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1280
    height: 1400

    Component {
        id: whatsAppComponent
        RestaurantWhatsAppSettingsView { width: root.width }
    }

    TestCase {
        name: "WhatsAppView"
        when: windowShown

        function init() {
            AdminHooks.reset()
        }

        function inPopup(popup, name) {
            return findChild(popup.contentItem, name) || findChild(popup.footer, name) || findChild(popup.header, name)
        }

        function test_pairingViewDrawsTheCodeAndDisconnectAsksFirst() {
            Rig.script("GET", "/api/v1/whatsapp/status", 200, JSON.stringify({ status: "qr_ready", qr: "2@pairing,abc==" }))
            const screen = createTemporaryObject(whatsAppComponent, root)
            verify(screen)
            tryCompare(findChild(screen, "statusBadge"), "text", "QR Ready")
            compare(findChild(screen, "cardBadge").text, "Scan QR")
            compare(findChild(screen, "testLabel").text, "Web Fallback Enabled")
            const code = findChild(screen, "qrCode")
            verify(code.visible)
            verify(code.size > 0)

            mouseClick(findChild(screen, "logoutPairing"))
            const dialog = findChild(screen, "disconnectDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(inPopup(dialog, "confirmCancel"))
            tryCompare(dialog, "visible", false)
            compare(Rig.requestLines(), ["GET /api/v1/whatsapp/status"])
        }

        function test_failedTestSendOffersClickToChat() {
            Rig.script("GET", "/api/v1/whatsapp/status", 200, JSON.stringify({ status: "disconnected" }))
            Rig.script("POST", "/api/v1/whatsapp/send", 422, JSON.stringify({ success: false, error: "Client not ready" }))
            const screen = createTemporaryObject(whatsAppComponent, root)
            tryCompare(findChild(screen, "statusBadge"), "text", "DISCONNECTED")
            const phone = findChild(screen, "testPhone")
            phone.forceActiveFocus()
            keyClick(Qt.Key_9); keyClick(Qt.Key_8); keyClick(Qt.Key_7); keyClick(Qt.Key_6); keyClick(Qt.Key_5)
            keyClick(Qt.Key_4); keyClick(Qt.Key_3); keyClick(Qt.Key_2); keyClick(Qt.Key_1); keyClick(Qt.Key_0)
            mouseClick(findChild(screen, "sendTest"))
            const offer = findChild(screen, "chatOffer")
            tryCompare(offer, "opened", true)
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/whatsapp/send")).phone, "919876543210")
            verify(screen.viewModel.fallbackLink.indexOf("/919876543210?text=Hello!%20This%20is%20a%20test%20message") > 0)
            verify(Rig.banners.indexOf("error: Client not ready") >= 0)

            // Once the account is linked the offer goes away.
            Rig.script("POST", "/api/v1/whatsapp/restart", 200, JSON.stringify({ success: true, message: "Restarted" }))
            Rig.script("GET", "/api/v1/whatsapp/status", 200, JSON.stringify({ status: "connected" }))
            mouseClick(findChild(screen, "refreshConnection"))
            tryCompare(findChild(screen, "statusBadge"), "text", "Connected")
            tryCompare(offer, "visible", false)
        }
    }
}
