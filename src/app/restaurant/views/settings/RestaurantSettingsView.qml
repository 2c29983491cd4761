import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 18: the restaurant settings, with the general tab and the taxes tab (both stay
// built, so switching keeps what was typed). Pulling the page down reloads.
Item {
    id: screen
    objectName: "settingsView"
    property Item mainScreen
    readonly property alias viewModel: vm

    RestaurantSettingsModel {
        id: vm
        onLogoPicked: logoConfirm.open()
    }
    Component.onCompleted: vm.start()

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        onDragEnded: if (contentY < -70) vm.refresh()

        ColumnLayout {
            id: page
            x: 16
            y: 8
            width: flick.width - 32
            spacing: AppTheme.spacing3xl

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXl
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingXs
                    RowLayout {
                        spacing: AppTheme.spacingLg
                        Label {
                            text: "Restaurant Settings"
                            font.family: AppTheme.titleFont
                            font.pixelSize: AppTheme.fontHeadline
                            font.weight: Font.ExtraBold
                            color: AppTheme.textPrimary
                        }
                        Rectangle {
                            objectName: "statusPill"
                            visible: vm.loaded
                            implicitWidth: status.implicitWidth + 18; implicitHeight: 22; radius: 11
                            color: vm.live ? AppTheme.green100 : AppTheme.divider
                            Label { id: status; anchors.centerIn: parent; text: vm.statusText; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: vm.live ? AppTheme.green800 : AppTheme.textSubdued }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Outlet profile, UPI QR payments, taxes, receipt layout & thermal printer settings"
                        color: AppTheme.textSecondary
                        font.pixelSize: AppTheme.fontBody
                    }
                }
                AdminButton {
                    objectName: "saveChanges"
                    visible: vm.canSave
                    text: vm.saving ? "Saving..." : "Save Changes"
                    iconName: "save"
                    kind: "filled"
                    busy: vm.saving
                    OneTap.writes: true
                    onClicked: vm.submitSave()
                }
            }

            Row {
                spacing: AppTheme.spacingMd
                AdminChip { objectName: "generalTab"; text: "General Info"; selected: vm.tabIndex === 0; onClicked: vm.tabIndex = 0 }
                AdminChip { objectName: "taxesTab"; text: "Taxes & GST"; selected: vm.tabIndex === 1; onClicked: vm.tabIndex = 1 }
            }

            SettingsGeneralTab {
                objectName: "generalTabBody"
                Layout.fillWidth: true
                visible: vm.tabIndex === 0
                vm: vm
                onLogoTapped: logoSheet.open()
            }
            SettingsTaxesTab {
                objectName: "taxesTabBody"
                Layout.fillWidth: true
                visible: vm.tabIndex === 1
                vm: vm
            }
        }
    }

    BottomSheet {
        id: logoSheet
        objectName: "logoSheet"
        title: "Change Restaurant Logo"
        Column {
            width: parent ? parent.width : 400
            spacing: AppTheme.spacing2xl
            padding: AppTheme.spacing3xl
            Label { objectName: "logoSheetHint"; text: vm.logoSheetHint; color: AppTheme.textSecondary }
            Row {
                spacing: AppTheme.spacingXl
                // Offered only where the picker can take a picture.
                AdminButton { objectName: "takePhoto"; visible: vm.cameraAvailable; text: "Take Photo"; iconName: "camera"; onClicked: { logoSheet.close(); vm.pickLogo(true) } }
                AdminButton { objectName: "chooseGallery"; text: "Choose Gallery"; iconName: "image"; onClicked: { logoSheet.close(); vm.pickLogo(false) } }
            }
        }
    }

    Dialog {
        id: logoConfirm
        objectName: "logoConfirm"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: Math.min(320, parent ? parent.width - 32 : 320)
        header: RowLayout {
            spacing: AppTheme.spacingLg
            Item { Layout.preferredWidth: 8 }
            StrokeIcon { Layout.topMargin: AppTheme.spacing3xl; width: 22; height: 22; name: "upload"; color: AppTheme.selection }
            ColumnLayout {
                Layout.topMargin: AppTheme.spacing3xl
                Layout.fillWidth: true
                spacing: 0
                Label { text: "Update Logo"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { text: "Confirm upload"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
            }
            AdminButton { Layout.topMargin: AppTheme.spacingXl; iconName: "close"; kind: "plain"; onClicked: logoConfirm.close() }
        }
        ColumnLayout {
            width: parent ? parent.width : 280
            spacing: AppTheme.spacingXl
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 70; Layout.preferredHeight: 70
                source: vm.logoSource
                fillMode: Image.PreserveAspectFit
            }
            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter; text: "Save this new logo to your restaurant now?"; color: AppTheme.textPrimary }
        }
        footer: Row {
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton { objectName: "keepPending"; text: "Keep Pending"; onClicked: logoConfirm.close() }
            AdminButton {
                objectName: "uploadNow"
                OneTap.writes: true
                text: "Upload Now"
                iconName: "check"
                kind: "filled"
                onClicked: {
                    logoConfirm.close()
                    vm.submitLogoUpload()
                }
            }
        }
    }
}
