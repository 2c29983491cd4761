import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The narrow layout: one card per member, 10 apart (built only while in view).
ListView {
    id: cards
    objectName: "staffCards"
    property RestaurantStaffDirectoryModel viewModel
    signal editRequested(string staffId)
    signal deleteRequested(string staffId, string name)
    clip: true
    spacing: AppTheme.spacingLg
    boundsBehavior: Flickable.StopAtBounds
    model: viewModel.rows
    ScrollBar.vertical: ScrollBar {}
    // The cards keep clear of the scroll bar while it shows.
    readonly property real barSpace: ScrollBar.vertical && ScrollBar.vertical.size < 1
                                     ? ScrollBar.vertical.width + AppTheme.spacingXs : 0

    delegate: Rectangle {
        id: card
        required property string staffId
        required property string name
        required property string emailText
        required property string roleName
        required property string phoneText
        required property string initial
        required property color roleColor
        required property color roleBackground
        required property bool canDelete
        objectName: "staffCard_" + staffId
        width: cards.width - cards.barSpace
        implicitHeight: body.implicitHeight + 28
        radius: AppTheme.radius2xl
        color: "white"
        border.width: 1
        border.color: AppTheme.divider
        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: AppTheme.spacing2xl
            spacing: AppTheme.spacingLg
            RowLayout {
                spacing: AppTheme.spacingXl
                StaffInitialCircle {
                    implicitWidth: 44
                    text: card.initial
                    textColor: card.roleColor
                    color: card.roleBackground
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Label {
                        Layout.fillWidth: true
                        text: card.name
                        elide: Text.ElideRight
                        font.family: AppTheme.bodyFont
                        font.weight: Font.DemiBold
                        color: AppTheme.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.emailText
                        elide: Text.ElideRight
                        color: AppTheme.textSecondary
                        font.pixelSize: AppTheme.fontBody
                    }
                    StaffRoleBadge {
                        Layout.maximumWidth: parent.width
                        roleName: card.roleName
                        textColor: card.roleColor
                        groundColor: card.roleBackground
                    }
                }
            }
            RowLayout {
                visible: card.phoneText.length > 0
                spacing: AppTheme.spacingSm
                StrokeIcon { name: "phone"; color: AppTheme.textMuted; implicitWidth: 14; implicitHeight: 14 }
                Label { text: card.phoneText; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.divider }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                Item { Layout.fillWidth: true }
                AdminButton {
                    objectName: "updateStaff"
                    visible: cards.viewModel.canUpdate
                    text: "Update"
                    iconName: "pencil"
                    implicitHeight: 32
                    onClicked: cards.editRequested(card.staffId)
                }
                AdminButton {
                    objectName: "deleteStaff"
                    visible: card.canDelete && cards.viewModel.canDelete
                    text: "Delete"
                    iconName: "trash"
                    kind: "danger"
                    implicitHeight: 32
                    onClicked: cards.deleteRequested(card.staffId, card.name)
                }
            }
        }
    }

    Rectangle {
        visible: cards.count === 0 && cards.viewModel.showsNothingFound
        width: cards.width
        height: empty.implicitHeight
        radius: AppTheme.radius2xl
        color: "white"
        border.width: 1
        border.color: AppTheme.divider
        StaffEmptyState { id: empty; anchors.horizontalCenter: parent.horizontalCenter }
    }
}
