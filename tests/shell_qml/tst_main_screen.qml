import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1400
    height: 900

    Component { id: shellComponent; RestaurantDesktopShell { anchors.fill: parent } }
    Component { id: narrowShellComponent; RestaurantDesktopShell { width: 800; height: 700 } }

    TestCase {
        id: testCase
        name: "MainScreen"
        when: windowShown

        function init() {
            Hooks.clearSession()
            Hooks.signIn(["Admin"], [])
            Hooks.select(0, null)
            Rig.clearBanners()
            Hooks.setCamera(false)
        }
        function cleanup() { Hooks.clearSession(); Hooks.signOut() }

        function makeShell(component) {
            const shell = createTemporaryObject(component || shellComponent, root)
            verify(shell)
            wait(30)
            return shell
        }
        // The module directory in a new shell (whose start step first selects the dashboard).
        function makeDirectory(component) {
            Hooks.select(4, null)
            const shell = makeShell(component)
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "profileCard") !== null)
            return shell
        }
        // The picker pill laid out before the avatar (the row moves the avatar aside).
        function pillShown(shell) {
            const camera = findChild(shell, "cameraButton")
            const gallery = findChild(shell, "galleryButton")
            const avatar = findChild(shell, "avatar")
            return gallery.visible && gallery.mapToItem(avatar, 0, 0).x + gallery.width <= 0
                && (!camera.visible || camera.mapToItem(gallery, 0, 0).x + camera.width <= 0)
        }
        // Texts set in capitals by their font (the style's buttons do that to their text).
        function capitalisedTexts(item, out) {
            if (!item)
                return out
            if (item.font !== undefined && item.text !== undefined && String(item.text).length > 0
                    && item.visible && item.font.capitalization === Font.AllUppercase)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                capitalisedTexts(item.children[i], out)
            return out
        }

        function test_headerWithoutADashboard() {
            const shell = makeShell()
            compare(findChild(shell, "restaurantNameLine").text, "Restaurant")
            compare(findChild(shell, "headerLetter").text, "R")
            for (let i = 0; i < 3; ++i)
                verify(!findChild(findChild(shell, "counter" + i), "counterBadge").visible)
            compare(RestaurantShellModel.counters[0].tooltip, "Today's Orders (0)")
        }

        function test_headerCountersAndLetter() {
            Hooks.setRestaurantName("spice hub")
            Hooks.setBadges(0, 99, 100)
            const shell = makeShell()
            compare(findChild(shell, "headerLetter").text, "S")
            compare(findChild(shell, "restaurantNameLine").text, "spice hub")
            tryVerify(() => !findChild(findChild(shell, "counter0"), "counterBadge").visible)
            compare(RestaurantShellModel.counters[1].badge, "99")
            compare(RestaurantShellModel.counters[2].badge, "99+")
            compare(RestaurantShellModel.counters[2].tooltip, "Waiter Requests (100)")
            mouseClick(findChild(shell, "counter1"))
            compare(Rig.subView(), 10)
            compare(Rig.selectedTabIndex(), 4)
        }

        // The bell counts what the waiter-call board shows: the board's open calls once its list
        // changed after the dashboard's figure, the dashboard's again once it answers anew.
        function test_bellFollowsTheWaiterBoard() {
            Hooks.setBadges(0, 0, 2)
            const shell = makeShell()
            // The counters are drawn anew at each change: the badge is looked up each time.
            const badge = () => findChild(findChild(shell, "counter2"), "counterBadge")
            const bell = () => RestaurantShellModel.counters[2].badge
            tryVerify(() => bell() === "2")
            Hooks.setCalls(3, 1)
            tryVerify(() => bell() === "3")
            tryVerify(() => badge() && badge().visible && badge().children[0].text === "3")
            Hooks.setCalls(1, 3)
            tryVerify(() => bell() === "1")
            Hooks.setCalls(0, 4)
            tryVerify(() => badge() && !badge().visible)
            compare(RestaurantShellModel.counters[2].tooltip, "Waiter Requests (0)")
            Hooks.setBadges(0, 0, 5)
            tryVerify(() => bell() === "5")
            Hooks.setCalls(0, 0)
        }

        function test_logoOpensBranchManagement() {
            const shell = makeShell()
            mouseClick(findChild(shell, "headerLogo"))
            compare(Rig.subView(), 31)
        }

        function test_headerPicturePrefersTheRestaurantLogo() {
            Hooks.setRestaurant("Spice", "/storage/logo.png")
            Hooks.setUser("Asha", ["Admin"], "https://cdn.test/asha.png")
            verify(RestaurantShellModel.headerPicture.endsWith("/storage/logo.png"))
            compare(RestaurantShellModel.avatarPicture, "https://cdn.test/asha.png")
            const path = Hooks.writeTempPicture()
            Rig.nextPicture(path)
            RestaurantShellModel.pickProfileImage("gallery")
            tryCompare(RestaurantShellModel, "avatarPicture", "file://" + path)
            verify(RestaurantShellModel.headerPicture.endsWith("/storage/logo.png"))
        }

        function test_profileCardTexts() {
            Hooks.setUser("asha", ["Waiter"], "")
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "profileCard") !== null)
            const card = findChild(shell, "profileCard")
            compare(findChild(card, "profileName").text, "asha")
            compare(findChild(card, "roleBadge").visible, true)
            compare(RestaurantShellModel.roleBadge, "Waiter")
            compare(RestaurantShellModel.avatarLetter, "A")
            compare(findChild(card, "phoneLine").text, "+91 ")
            Hooks.setUser("asha", [], "")
            compare(RestaurantShellModel.roleBadge, "Admin")
            // The built-in administrator role is known by its identity, never by a name.
            Hooks.setUser("asha", ["Waiter"], "")
            Hooks.setUserRole("admin", true)
            compare(RestaurantShellModel.roleBadge, "Super Admin")
            Hooks.setUser("asha", ["Admin\u00a0"], "")
            Hooks.setUserRole("admin_lookalike", false)
            compare(RestaurantShellModel.roleBadge, "Admin\u00a0")
            Hooks.setUser("asha", ["admin"], "")
            compare(RestaurantShellModel.roleBadge, "admin")
            // A name that merely contains the word is another role.
            Hooks.setUser("asha", ["Badminton Coach"], "")
            compare(RestaurantShellModel.roleBadge, "Badminton Coach")
        }

        function test_avatarPicker() {
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "avatar") !== null)
            const main = findChild(shell, "RestaurantMainScreen")
            mouseClick(findChild(shell, "avatar"))
            compare(main.isAvatarPickerOpen, true)
            tryVerify(() => findChild(shell, "avatarPickerPill").visible)
            mouseClick(findChild(shell, "avatar"))
            compare(main.isAvatarPickerOpen, false)
            // The pencil badge flips it too, once per tap.
            mouseClick(findChild(shell, "pencilBadge"))
            compare(main.isAvatarPickerOpen, true)
            mouseClick(findChild(shell, "pencilBadge"))
            compare(main.isAvatarPickerOpen, false)

            // Cancelled: nothing changes, no banner.
            main.isAvatarPickerOpen = true
            Rig.nextPicture("")
            tryVerify(() => pillShown(shell))
            mouseClick(findChild(shell, "galleryButton"))
            compare(main.isAvatarPickerOpen, false)
            verify(StandIn.requestsEnded())
            compare(RestaurantSnackbarQueue.phase, RestaurantSnackbarQueue.Hidden)
            compare(Hooks.profileImagePath(), null)

            // A failure.
            main.isAvatarPickerOpen = true
            Rig.nextPicture("!disk unreadable")
            tryVerify(() => pillShown(shell))
            mouseClick(findChild(shell, "galleryButton"))
            tryCompare(RestaurantSnackbarQueue, "message", "Failed to select photo: disk unreadable")

            // No camera here: the pill offers none, and a camera pick says so.
            main.isAvatarPickerOpen = true
            tryVerify(() => pillShown(shell))
            verify(!findChild(shell, "cameraButton").visible)
            RestaurantShellModel.pickProfileImage("camera")
            tryVerify(() => RestaurantSnackbarQueue.message === "Failed to select photo: No camera is available on this computer", 3000)

            // A picture.
            const path = Hooks.writeTempPicture()
            main.isAvatarPickerOpen = true
            Rig.nextPicture(path)
            tryVerify(() => pillShown(shell))
            mouseClick(findChild(shell, "galleryButton"))
            tryVerify(() => Hooks.profileImagePath() === path)
            tryCompare(RestaurantSnackbarQueue, "message", "Profile photo updated successfully")
        }

        function test_headerBranchSheet() {
            Hooks.setBranches(["Andheri", " koramangala "], 1, "KORAMANGALA")
            compare(RestaurantShellModel.headerBranchRows.length, 2)
            // Both rows count as current: the first by id, the second by name.
            compare(RestaurantShellModel.headerBranchRows[0].isCurrent, true)
            compare(RestaurantShellModel.headerBranchRows[1].isCurrent, true)
            Hooks.setBranches([], 0, "")
            compare(RestaurantShellModel.headerBranchRows.length, 0)
            compare(RestaurantShellModel.headerBranchEmptyText, "Loading branches...")
            Hooks.setBranches([], 0, "Andheri")
            compare(RestaurantShellModel.headerBranchEmptyText, "Andheri")
        }
        function test_shellBranchSheetFallsBackToTheSampleBranches() {
            Hooks.setBranches([], 0, "")
            compare(RestaurantShellModel.headerBranchRows.length, 0)
            compare(RestaurantShellModel.shellBranchRows.length, 3)
            Hooks.setBranches(["Andheri"], 0, "andheri")
            compare(RestaurantShellModel.shellBranchRows.length, 1)
            compare(RestaurantShellModel.shellBranchRows[0].isCurrent, true)
        }

        function test_signOutConfirmation() {
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "directoryLogout") !== null)
            const dialog = findChild(shell, "confirmLogoutDialog")
            // "Cancel" keeps the session.
            findChild(shell, "directoryLogout").clicked()
            tryCompare(dialog, "opened", true)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            verify(Hooks.isLoggedIn())
            // "Logout" ends the shell's session: its screens go, and no sign-in form is drawn in it
            // (the sign-in page takes its place).
            findChild(shell, "profileLogout").clicked()
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryVerify(() => !Hooks.isLoggedIn())
            tryVerify(() => findChild(shell, "profileCard") === null)
            compare(findChild(shell, "RestaurantLoginScreen"), null)
            compare(Rig.selectedTabIndex(), 0)
            compare(Rig.subView(), null)
            tryCompare(RestaurantSnackbarQueue, "message", "Logged out successfully.")
        }

        function test_picturesAreMaskedToTheCircleAndTheTile() {
            const shell = makeDirectory()
            // No logo address: the header shows the picked picture too.
            const path = Hooks.writeTempPicture()  // solid red
            Rig.nextPicture(path)
            RestaurantShellModel.pickProfileImage("gallery")
            const avatar = findChild(shell, "avatarPicture")
            const header = findChild(shell, "headerPicture")
            tryCompare(avatar, "status", RoundedPicture.Ready)
            tryCompare(header, "status", RoundedPicture.Ready)
            compare(avatar.width, 52)
            compare(header.width, 34)
            verify(Painted.frame(shell))
            Hooks.grabWindow(shell)
            // Inside the circle and the rounded tile the picture; at their corners what lies
            // behind them (the white card and bar, the avatar's pencil badge), not the picture.
            for (const item of [avatar, header]) {
                const w = item.width, h = item.height
                for (const [x, y] of [[0, 0], [w - 1, 0], [0, h - 1], [w - 1, h - 1], [1, 1]])
                    verify(String(Hooks.pixelOf(item, x, y)) !== "#ff0000", item.objectName + " at " + x + "," + y)
                compare(String(Hooks.pixelOf(item, 0, 0)), "#ffffff")
                compare(String(Hooks.pixelOf(item, w / 2, h / 2)), "#ff0000")
                compare(String(Hooks.pixelOf(item, w / 2, 1)), "#ff0000")
            }
        }

        function test_networkPictureOrTheLetter() {
            const url = Hooks.servePicture("/storage/asha.png")
            Hooks.setUser("Asha", ["Admin"], url)
            const shell = makeDirectory()
            const avatar = findChild(shell, "avatarPicture")
            tryCompare(avatar, "status", RoundedPicture.Ready)
            verify(!findChild(shell, "avatarLetter").visible)
            // A picture the server does not have: the letter circle.
            Hooks.setUser("Asha", ["Admin"], url.replace("asha.png", "gone.png"))
            tryCompare(avatar, "status", RoundedPicture.Error)
            verify(findChild(shell, "avatarLetter").visible)
            compare(findChild(shell, "avatarLetter").text, "A")
        }

        function test_cameraOnlyWhereACameraCanTakeThePicture() {
            const shell = makeDirectory()
            const main = findChild(shell, "RestaurantMainScreen")
            main.isAvatarPickerOpen = true
            tryVerify(() => pillShown(shell))
            verify(!findChild(shell, "cameraButton").visible)

            Hooks.setCamera(true)
            tryVerify(() => pillShown(shell) && findChild(shell, "cameraButton").visible)
            const path = Hooks.writeTempPicture()
            Rig.nextPicture(path)
            mouseClick(findChild(shell, "cameraButton"))
            compare(main.isAvatarPickerOpen, false)
            tryVerify(() => Hooks.profileImagePath() === path)
            compare(Hooks.cameraPicks(), 1)
            tryCompare(RestaurantSnackbarQueue, "message", "Profile photo updated successfully")
        }

        function test_buttonTextsAsWritten() {
            const shell = makeDirectory()
            const dialog = findChild(shell, "confirmLogoutDialog")
            findChild(shell, "profileLogout").clicked()
            tryCompare(dialog, "opened", true)
            const cancel = findChild(dialog.footer, "cancelLogout")
            const logout = findChild(dialog.footer, "confirmLogout")
            compare(cancel.text, "Cancel")
            compare(logout.text, "Logout")
            compare(cancel.font.capitalization, Font.MixedCase)
            compare(logout.font.capitalization, Font.MixedCase)
            let found = []
            for (const part of [dialog.header, dialog.contentItem, dialog.footer])
                capitalisedTexts(part, found)
            compare(found, [])
            dialog.reject()
            tryCompare(dialog, "visible", false)

            // Every other text of the shell and its directory, and of a signed-out shell's sign-in form.
            compare(capitalisedTexts(shell, []), [])
            Hooks.signOut()
            const guest = makeShell()
            tryVerify(() => findChild(guest, "RestaurantLoginScreen") !== null)
            compare(capitalisedTexts(guest, []), [])
        }

        // The directory's groups, in order.
        function groupsOf(directory) {
            const out = []
            for (let i = 0; i < directory.children.length; ++i) {
                const row = directory.children[i]
                for (let j = 0; j < row.children.length; ++j)
                    if (String(row.children[j]).startsWith("DirectoryGroup"))
                        out.push(row.children[j])
            }
            return out
        }

        // The groups stand in pairs side by side when the window has room, one under the other
        // in a narrow one.
        function test_directoryGroupsPairWhenWide() {
            for (const [component, paired] of [[shellComponent, true], [narrowShellComponent, false]]) {
                const shell = makeDirectory(component)
                const directory = findChild(shell, "moduleDirectory")
                tryVerify(() => groupsOf(directory).length === 10)
                const first = groupsOf(directory)[0].mapToItem(directory, 0, 0)
                const second = groupsOf(directory)[1].mapToItem(directory, 0, 0)
                compare(second.y === first.y, paired, directory.width)
                compare(second.x > first.x, paired, directory.width)
                shell.destroy()
            }
        }

        function test_narrowWindowKeepsTheProfileRowAndTheChip() {
            Hooks.setUser("Asha Raman", ["Admin"], "")
            const longName = "Koramangala Forum Mall Food Court, Second Floor, beside the Main Entrance Gate"
            Hooks.setBranches([longName], 1, longName)
            const shell = makeDirectory(narrowShellComponent)
            const card = findChild(shell, "profileCard")
            // The three buttons stand in one row with the avatar, inside the card.
            const avatar = findChild(card, "avatar").mapToItem(card, 0, 0)
            const names = ["whatsAppButton", "editButton", "profileLogout"]
            const first = findChild(card, names[0]).mapToItem(card, 0, 0)
            for (const name of names) {
                const button = findChild(card, name)
                const at = button.mapToItem(card, 0, 0)
                compare(at.y, first.y, name)
                verify(at.y < avatar.y + 56, name)
                verify(at.x + button.width <= card.width - 16, name)
            }
            // With the sidebar expanded too there is no room for one row: the buttons go below,
            // still inside the card.
            mouseClick(findChild(shell, "expandButton"))
            tryCompare(findChild(shell, "sidebar"), "width", 238)
            tryVerify(() => findChild(card, "profileLogout").mapToItem(card, 0, 0).y > avatar.y + 56)
            for (const name of names) {
                const button = findChild(card, name)
                const at = button.mapToItem(card, 0, 0)
                verify(at.x >= 16 && at.x + button.width <= card.width - 16, name)
                verify(at.y + button.height <= card.height - 16, name)
            }
            mouseClick(findChild(shell, "collapseButton"))
            tryCompare(findChild(shell, "sidebar"), "width", 76)
            // The branch chip is cut to the bar, its arrow inside it.
            const chip = findChild(shell, "branchChip")
            const arrow = findChild(chip, "branchChipArrow")
            const at = arrow.mapToItem(chip, 0, 0)
            verify(at.x >= 0 && at.x + arrow.width <= chip.width)
            verify(findChild(chip, "branchChipName").truncated)
            const bar = findChild(shell, "mainTopBar")
            verify(chip.mapToItem(bar, 0, 0).x + chip.width <= findChild(shell, "counter0").mapToItem(bar, 0, 0).x)
        }
    }
}
