import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1280
    height: 860

    Component {
        id: settingsComponent
        RestaurantSettingsView { anchors.fill: parent }
    }

    readonly property string settings: JSON.stringify({
        status: true,
        restaurant: { name: "Spice Route", email: "hi@spice.in", phone_number: "9876543210", address: "MG Road",
                      upi_id: "spice@upi", is_active: true, theme_hex: "#B45309",
                      currency: { currency_code: "INR", currency_symbol: "₹" } }
    })
    readonly property string taxes: JSON.stringify({
        status: true, taxes: [{ id: 1, tax_name: "CGST", tax_percent: 2.5 }, { id: 2, tax_name: "SGST", tax_percent: 2.5 }]
    })
    readonly property string pngHex: "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082"

    TestCase {
        name: "SettingsView"
        when: windowShown

        function init() {
            AdminHooks.reset()
            Rig.script("GET", "/api/v1/restaurant-settings", 200, root.settings)
            Rig.script("GET", "/api/v1/taxes", 200, root.taxes)
        }

        function inPopup(popup, name) {
            return findChild(popup.contentItem, name) || findChild(popup.footer, name) || findChild(popup.header, name)
        }

        function makeScreen() {
            const screen = createTemporaryObject(settingsComponent, root)
            verify(screen)
            tryCompare(screen.viewModel, "loaded", true)
            return screen
        }

        function test_generalTabFillsAndSavesClearedFieldsBlank() {
            const screen = makeScreen()
            tryCompare(findChild(screen, "nameField"), "text", "Spice Route")
            compare(findChild(screen, "statusPill").visible, true)
            compare(findChild(screen, "upiCheck").text, "Valid UPI VPA format")
            compare(findChild(screen, "upiPreview").text, "Payload Preview: upi://pay?pa=spice@upi&pn=Spice Route&cu=INR")
            compare(findChild(screen, "currencyField").readOnly, true)
            compare(findChild(screen, "currencyField").text, "INR (₹)")

            const email = findChild(screen, "emailField").input
            email.forceActiveFocus()
            email.selectAll()
            keyClick(Qt.Key_Delete)
            compare(screen.viewModel.email, "")
            Rig.script("POST", "/api/v1/restaurant-settings", 200, JSON.stringify({ status: true, message: "Saved" }))
            mouseClick(findChild(screen, "saveChanges"))
            tryVerify(() => Rig.lastBody("POST", "/api/v1/restaurant-settings") !== "")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/restaurant-settings")),
                    { name: "Spice Route", phone_number: "9876543210", email: "", address: "MG Road",
                      upi_id: "spice@upi" })
            tryVerify(() => Rig.banners.indexOf("success: Saved") >= 0)
        }

        function test_taxesTabAddsATax() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "taxesTab"))
            verify(findChild(screen, "taxesTabBody").visible)
            // The card names the taxes, not the route they come from.
            compare(findChild(findChild(screen, "taxesTabBody"), "cardTitle").text, "Restaurant Taxes")
            tryCompare(findChild(screen, "taxTotal"), "text", "Total Active Tax Rate: 5.0%")
            compare(findChild(screen, "taxSources").text, "Calculated from: CGST (2.5%) + SGST (2.5%)")

            mouseClick(findChild(screen, "addTax"))
            const dialog = findChild(screen, "taxDialog")
            tryCompare(dialog, "opened", true)
            compare(inPopup(dialog, "taxPercent").text, "5.0")
            mouseClick(inPopup(dialog, "saveTax"))
            compare(Rig.banners, ["error: Please enter tax name"])
            verify(dialog.visible)

            inPopup(dialog, "taxName").text = " VAT "
            Rig.script("POST", "/api/v1/taxes", 200, JSON.stringify({ status: true }))
            mouseClick(inPopup(dialog, "saveTax"))
            tryCompare(dialog, "visible", false)
            tryVerify(() => Rig.lastBody("POST", "/api/v1/taxes") !== "")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/taxes")), { tax_name: "VAT", percent: 5.0 })
        }

        // The dialog keeps what was typed while the form refuses it and while the server does;
        // it closes once the server has accepted.
        function test_taxDialogStaysOpenUntilTheServerAccepts() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "taxesTab"))
            mouseClick(findChild(screen, "addTax"))
            const dialog = findChild(screen, "taxDialog")
            tryCompare(dialog, "opened", true)
            const name = inPopup(dialog, "taxName")
            const percent = inPopup(dialog, "taxPercent")
            name.text = "Cess"
            percent.text = "-5"
            mouseClick(inPopup(dialog, "saveTax"))
            compare(Rig.banners, ["error: Tax percentage must be between 0 and 100"])
            compare(Rig.requestCount("POST", "/api/v1/taxes"), 0)
            verify(dialog.opened)

            percent.text = "18"
            Rig.script("POST", "/api/v1/taxes", 422, JSON.stringify({ status: false, message: "A tax with this name exists already." }))
            mouseClick(inPopup(dialog, "saveTax"))
            tryVerify(() => Rig.banners.indexOf("error: A tax with this name exists already.") >= 0)
            tryCompare(screen.viewModel, "taxSaving", false)
            verify(dialog.opened)
            compare(name.text, "Cess")
            compare(percent.text, "18")
            verify(name.visible && percent.visible)
            compare(Painted.outside(name, dialog.contentItem.parent), "")
            verify(inPopup(dialog, "saveTax").enabled)

            Rig.script("POST", "/api/v1/taxes", 200, JSON.stringify({ status: true }))
            mouseClick(inPopup(dialog, "saveTax"))
            tryCompare(dialog, "visible", false)
            compare(Rig.requestCount("POST", "/api/v1/taxes"), 2)
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/taxes")), { tax_name: "Cess", percent: 18 })
        }

        // A picked file that is not a whole picture is refused with its name: no blank preview,
        // no confirmation, no warning from the picture.
        function test_unreadableLogoIsRefused() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            const screen = makeScreen()
            Rig.nextPicture(Rig.writeFile("broken.png", root.pngHex.slice(0, 60)))
            mouseClick(findChild(screen, "logoButton"))
            const sheet = findChild(screen, "logoSheet")
            tryCompare(sheet, "opened", true)
            mouseClick(findChild(sheet.contentItem, "chooseGallery"))
            tryVerify(() => Rig.banners.indexOf("error: Failed to pick image: broken.png could not be read as a picture") >= 0)
            verify(!screen.viewModel.logoPending)
            verify(!findChild(screen, "logoConfirm").opened)
            compare(findChild(screen, "logoImage").source.toString(), "")
        }

        // "Take Photo" is offered only where there is a camera; the sheet names the server's
        // bound.
        function test_logoSheetOffersTheCameraOnlyWhereThereIsOne() {
            const data = [[false, false], [true, true]]
            for (const [camera, shown] of data) {
                AdminHooks.setCamera(camera)
                const screen = makeScreen()
                mouseClick(findChild(screen, "logoButton"))
                const sheet = findChild(screen, "logoSheet")
                tryCompare(sheet, "opened", true)
                compare(findChild(sheet.contentItem, "takePhoto").visible, shown)
                verify(findChild(sheet.contentItem, "chooseGallery").visible)
                compare(findChild(sheet.contentItem, "logoSheetHint").text, "Upload a square logo (JPEG, PNG, WebP, max 4MB)")
                sheet.close()
                tryCompare(sheet, "visible", false)
            }
        }

        function test_pickedLogoUploadsAtOnce() {
            const screen = makeScreen()
            Rig.nextPicture(Rig.writeFile("logo.png", root.pngHex))
            mouseClick(findChild(screen, "logoButton"))
            const sheet = findChild(screen, "logoSheet")
            tryCompare(sheet, "opened", true)
            mouseClick(findChild(sheet.contentItem, "chooseGallery"))
            const confirm = findChild(screen, "logoConfirm")
            tryCompare(confirm, "opened", true)
            verify(screen.viewModel.logoPending)
            Rig.script("POST", "/api/v1/restaurant-settings", 200, JSON.stringify({ status: true }))
            mouseClick(inPopup(confirm, "uploadNow"))
            tryCompare(screen.viewModel, "logoPending", false)
            compare(Rig.lastPart("POST", "/api/v1/restaurant-settings", "logo"), root.pngHex)
        }
    }
}
