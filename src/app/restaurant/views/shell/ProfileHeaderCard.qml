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

    // One row: the picker pill (while open), the avatar, the details taking the remaining width
    // (cut or wrapped) and the three buttons. Only where even that row leaves the details less
    // than detailsMinimum (a narrow window with the sidebar expanded) the buttons go below.
    readonly property real detailsMinimum: 80
    readonly property real rowStart: pill.visible ? pill.width + 12 : 0
    readonly property bool oneRow: width - 32 - rowStart - 56 - 16 - 12 - buttons.implicitWidth >= detailsMinimum
    readonly property real rowHeight: Math.max(56, details.implicitHeight, oneRow ? buttons.implicitHeight : 0)

    implicitHeight: 32 + rowHeight + (oneRow ? 0 : 12 + buttons.implicitHeight)
    radius: AppTheme.radius5xl
    color: "white"
    border.color: AppTheme.divider

    Item {
        id: layout
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl

        AvatarFloatingPickerPill {
            id: pill
            y: (card.rowHeight - height) / 2
            visible: card.pickerOpen
            onCamera: { card.closePicker(); card.model.pickProfileImage("camera") }
            onGallery: { card.closePicker(); card.model.pickProfileImage("gallery") }
        }

        // The avatar with its pencil badge.
        Item {
            id: avatar
            objectName: "avatar"
            x: card.rowStart
            y: (card.rowHeight - height) / 2
            width: 56
            height: 56
            Rectangle {
                objectName: "avatarCircle"
                anchors.fill: parent
                radius: 28
                color: AppTheme.textSubdued
                Label {
                    objectName: "avatarLetter"
                    anchors.centerIn: parent
                    visible: avatarImage.status !== RoundedPicture.Ready
                    text: card.model.avatarLetter
                    color: "white"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeadline
                    font.weight: Font.ExtraBold
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24; height: 24
                    running: avatarImage.status === RoundedPicture.Loading
                    visible: running
                }
                RoundedPicture {
                    id: avatarImage
                    objectName: "avatarPicture"
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacing2xs
                    radius: width / 2
                    source: card.model.avatarPicture
                    visible: status === RoundedPicture.Ready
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
            id: details
            x: avatar.x + 56 + 16
            y: (card.rowHeight - height) / 2
            width: Math.max(0, (card.oneRow ? buttons.x - 12 : layout.width) - x)
            spacing: AppTheme.spacingSm
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                FittedLabel {
                    objectName: "profileName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: naturalWidth
                    text: card.model.userName
                    color: AppTheme.textPrimary
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeading
                    font.weight: Font.ExtraBold
                }
                Rectangle {
                    objectName: "roleBadge"
                    Layout.alignment: Qt.AlignLeft
                    visible: card.model.roleBadge.length > 0
                    implicitWidth: roleLabel.implicitWidth + 14
                    implicitHeight: 20
                    radius: 10
                    color: AppTheme.amber100
                    Label {
                        id: roleLabel
                        anchors.centerIn: parent
                        text: card.model.roleBadge
                        color: AppTheme.amber800
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.Bold
                    }
                }
            }
            Flow {
                id: contactLine
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xl
                Row {
                    spacing: 5
                    StrokeIcon { width: 14; height: 14; name: "mail"; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    FittedLabel {
                        maximumWidth: contactLine.width - 19
                        text: card.model.userEmail
                        color: AppTheme.textSecondary
                        font.pixelSize: AppTheme.fontSmall
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Row {
                    spacing: 5
                    StrokeIcon { width: 14; height: 14; name: "phone"; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    FittedLabel {
                        objectName: "phoneLine"
                        maximumWidth: contactLine.width - 19
                        text: card.model.phoneLine
                        color: AppTheme.textSecondary
                        font.pixelSize: AppTheme.fontSmall
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }

        Row {
            id: buttons
            objectName: "profileButtons"
            x: card.oneRow ? layout.width - width : details.x
            y: card.oneRow ? (card.rowHeight - height) / 2 : card.rowHeight + 12
            spacing: AppTheme.spacingMd
            ProfileButton {
                objectName: "whatsAppButton"
                text: "WhatsApp Setting"
                iconName: "chat"
                tint: AppTheme.green600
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
