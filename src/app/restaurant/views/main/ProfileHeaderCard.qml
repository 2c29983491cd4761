import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The profile card at the head of the module directory: avatar (tap: the picture picker),
// name with the role badge, e-mail and phone, and three buttons.
Rectangle {
    id: card
    objectName: "profileCard"
    property Item mainScreen
    readonly property var model: RestaurantShellModel
    readonly property bool pickerOpen: mainScreen ? mainScreen.isAvatarPickerOpen : false
    function togglePicker() { if (mainScreen) mainScreen.isAvatarPickerOpen = !mainScreen.isAvatarPickerOpen }
    function closePicker() { if (mainScreen) mainScreen.isAvatarPickerOpen = false }

    implicitHeight: layout.implicitHeight + 32
    radius: 20
    color: "white"
    border.color: AppTheme.divider

    GridLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        columns: card.width > 760 ? 4 : 3
        columnSpacing: 16
        rowSpacing: 12

        AvatarFloatingPickerPill {
            visible: card.pickerOpen
            onCamera: { card.closePicker(); card.model.pickProfileImage("camera") }
            onGallery: { card.closePicker(); card.model.pickProfileImage("gallery") }
        }

        // The avatar with its pencil badge.
        Item {
            objectName: "avatar"
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            Rectangle {
                anchors.fill: parent
                radius: 28
                color: "#475569"
                clip: true
                Label {
                    objectName: "avatarLetter"
                    anchors.centerIn: parent
                    visible: avatarImage.status !== Image.Ready
                    text: card.model.avatarLetter
                    color: "white"
                    font.family: AppTheme.titleFont
                    font.pixelSize: 22
                    font.weight: Font.ExtraBold
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24; height: 24
                    running: avatarImage.status === Image.Loading
                    visible: running
                }
                Image {
                    id: avatarImage
                    anchors.fill: parent
                    anchors.margins: 2
                    source: card.model.avatarPicture
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                    cache: false
                    sourceSize: Qt.size(112, 112)
                }
            }
            Rectangle {
                objectName: "pencilBadge"
                width: 20; height: 20; radius: 10
                x: parent.width - 16; y: parent.height - 18
                color: AppTheme.accent
                border.color: "white"
                border.width: 2
                StrokeIcon { anchors.centerIn: parent; width: 11; height: 11; name: "pencil"; color: "white" }
            }
            // One tap area for the avatar and its badge (which reaches past the circle): one
            // tap flips the picker once.
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                cursorShape: Qt.PointingHandCursor
                onClicked: card.togglePicker()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                spacing: 8
                Label {
                    objectName: "profileName"
                    text: card.model.userName
                    color: AppTheme.textPrimary
                    font.family: AppTheme.titleFont
                    font.pixelSize: 17
                    font.weight: Font.ExtraBold
                }
                Rectangle {
                    objectName: "roleBadge"
                    visible: card.model.roleBadge.length > 0
                    implicitWidth: roleLabel.implicitWidth + 14
                    implicitHeight: 20
                    radius: 10
                    color: "#FEF3C7"
                    Label {
                        id: roleLabel
                        anchors.centerIn: parent
                        text: card.model.roleBadge
                        color: "#92400E"
                        font.family: AppTheme.titleFont
                        font.pixelSize: 11
                        font.weight: Font.Bold
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 14
                Row {
                    spacing: 5
                    StrokeIcon { width: 14; height: 14; name: "mail"; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: card.model.userEmail; color: AppTheme.textSecondary; font.pixelSize: 12; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    spacing: 5
                    StrokeIcon { width: 14; height: 14; name: "phone"; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Label { objectName: "phoneLine"; text: card.model.phoneLine; color: AppTheme.textSecondary; font.pixelSize: 12; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }

        Flow {
            Layout.columnSpan: card.width > 760 ? 1 : 3
            spacing: 8
            ProfileButton {
                objectName: "whatsAppButton"
                text: "WhatsApp Setting"
                iconName: "chat"
                tint: "#16A34A"
                onClicked: card.model.openProfileModule(33)
            }
            ProfileButton {
                objectName: "editButton"
                text: "Edit"
                iconName: "pencil"
                tint: AppTheme.selection
                onClicked: card.model.openProfileModule(31)
            }
            ProfileButton {
                objectName: "profileLogout"
                text: "Logout"
                iconName: "logout"
                tint: AppTheme.danger
                onClicked: if (card.mainScreen) card.mainScreen.confirmAndLogout()
            }
        }
    }
}
