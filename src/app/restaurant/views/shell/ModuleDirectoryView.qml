import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The module directory under tab 4: the profile card, five pairs of titled groups (side by side
// from 720 wide, else one under the other) and the "Logout" button.
Column {
    id: directory
    objectName: "moduleDirectory"
    property Item mainScreen
    readonly property var model: RestaurantShellModel
    readonly property bool sideBySide: RestaurantModuleDirectory.sideBySide(width)
    readonly property var groups: model.directoryGroups
    width: parent ? parent.width : 800
    spacing: AppTheme.spacing3xl

    // 18 below the card (the column's 16 and 2 more), 16 between pairs, 24 above "Logout".
    Item {
        width: directory.width
        height: profileCard.height + 2
        ProfileHeaderCard {
            id: profileCard
            width: directory.width
            mainScreen: directory.mainScreen
        }
    }

    Repeater {
        model: 5
        delegate: GridLayout {
            required property int index
            width: directory.width
            columns: directory.sideBySide ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacing3xl
            DirectoryGroup {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                group: directory.groups[index * 2]
            }
            DirectoryGroup {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                group: directory.groups[index * 2 + 1]
            }
        }
    }

    Item {
        width: directory.width
        height: 52
        Button {
            objectName: "directoryLogout"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            flat: true
            onClicked: if (directory.mainScreen) directory.mainScreen.confirmAndLogout()
            contentItem: Row {
                spacing: AppTheme.spacingMd
                StrokeIcon { width: 18; height: 18; name: "logout"; color: AppTheme.danger; anchors.verticalCenter: parent.verticalCenter }
                Label {
                    text: "Logout"
                    color: AppTheme.danger
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
