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

    TestCase {
        id: testCase
        name: "MainScreen"
        when: windowShown

        function init() {
            Hooks.clearSession()
            Hooks.signIn(["Admin"], [])
            Hooks.select(0, null)
            Hooks.resetBanners()
        }
        function cleanup() { Hooks.clearSession(); Hooks.signOut() }

        function makeShell() {
            const shell = createTemporaryObject(shellComponent, root)
            verify(shell)
            wait(30)
            return shell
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
            compare(Hooks.subView(), 10)
            compare(Hooks.tab(), 4)
        }

        function test_logoOpensBranchManagement() {
            const shell = makeShell()
            mouseClick(findChild(shell, "headerLogo"))
            compare(Hooks.subView(), 31)
        }

        function test_headerPicturePrefersTheRestaurantLogo() {
            Hooks.setRestaurant("Spice", "/storage/logo.png")
            Hooks.setUser("Asha", ["Admin"], "https://cdn.test/asha.png")
            verify(RestaurantShellModel.headerPicture.endsWith("/storage/logo.png"))
            compare(RestaurantShellModel.avatarPicture, "https://cdn.test/asha.png")
            const path = Hooks.writeTempPicture()
            Hooks.nextPick(path)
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
            Hooks.setUser("asha", ["Waiter", "restaurant admin"], "")
            compare(RestaurantShellModel.roleBadge, "Super Admin")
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
            Hooks.nextPick("")
            tryVerify(() => findChild(shell, "galleryButton").visible)
            mouseClick(findChild(shell, "galleryButton"))
            compare(main.isAvatarPickerOpen, false)
            wait(20)
            compare(RestaurantSnackbarQueue.phase, RestaurantSnackbarQueue.Hidden)
            compare(Hooks.profileImagePath(), null)

            // A failure.
            main.isAvatarPickerOpen = true
            Hooks.nextPick("!disk unreadable")
            tryVerify(() => findChild(shell, "galleryButton").visible)
            mouseClick(findChild(shell, "galleryButton"))
            tryCompare(RestaurantSnackbarQueue, "message", "Failed to select photo: disk unreadable")

            // No camera here: the camera says so.
            main.isAvatarPickerOpen = true
            tryVerify(() => findChild(shell, "cameraButton").visible)
            findChild(shell, "cameraButton").clicked()
            tryVerify(() => RestaurantSnackbarQueue.message === "Failed to select photo: No camera is available on this computer", 3000)

            // A picture.
            const path = Hooks.writeTempPicture()
            main.isAvatarPickerOpen = true
            Hooks.nextPick(path)
            tryVerify(() => findChild(shell, "galleryButton").visible)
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
            // "Logout": the sign-in form inside the shell, the sidebar still around it.
            findChild(shell, "profileLogout").clicked()
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryVerify(() => !Hooks.isLoggedIn())
            tryVerify(() => findChild(shell, "RestaurantLoginScreen") !== null)
            verify(findChild(shell, "sidebar").visible)
            compare(Hooks.tab(), 0)
            compare(Hooks.subView(), null)
            tryCompare(RestaurantSnackbarQueue, "message", "Logged out successfully.")
        }
    }
}
