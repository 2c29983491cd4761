import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The wide layout: a bordered panel with the column header, one row per member (built only
// while in view) and the footer with the counts.
Rectangle {
    id: panel
    objectName: "staffTable"
    property RestaurantStaffDirectoryModel viewModel
    signal editRequested(string staffId)
    signal deleteRequested(string staffId, string name)
    // The columns share the row 4 : 3 : 2 : 2 (margins and gaps taken off), except that the
    // action column always has room for both its buttons; the others share what is left.
    // The rows keep clear of the list's scroll bar while it shows, the header with them.
    readonly property real barSpace: rows.ScrollBar.vertical && rows.ScrollBar.vertical.size < 1
                                     ? rows.ScrollBar.vertical.width : 0
    readonly property real actionWidth: Math.max((width - 28 - 36 - barSpace) / 11 * 2,
                                                 Math.ceil(measureUpdate.implicitWidth + AppTheme.spacingSm
                                                           + measureDelete.implicitWidth))
    readonly property real share: Math.max(0, (width - 28 - 36 - barSpace - actionWidth) / 9)
    radius: AppTheme.radius3xl
    color: Qt.rgba(1, 1, 1, 0.9)
    border.width: 1
    border.color: AppTheme.divider
    clip: true

    component HeaderCell: Label {
        font.family: AppTheme.bodyFont
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.Bold
        font.letterSpacing: 0.5
        color: AppTheme.textMuted
    }

    // The row buttons as drawn, for their width only (an invisible button would measure nothing).
    AdminButton { id: measureUpdate; opacity: 0; enabled: false; text: "Update"; iconName: "pencil"; implicitHeight: 32 }
    AdminButton { id: measureDelete; opacity: 0; enabled: false; text: "Delete"; iconName: "trash"; kind: "danger"; implicitHeight: 32 }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing2xl
            Layout.rightMargin: AppTheme.spacing2xl + panel.barSpace
            spacing: AppTheme.spacingXl
            HeaderCell { text: "NAME"; Layout.preferredWidth: panel.share * 4 }
            HeaderCell { text: "EMAIL"; Layout.preferredWidth: panel.share * 3 }
            HeaderCell { text: "ROLE"; Layout.preferredWidth: panel.share * 2 }
            HeaderCell { text: "ACTION"; Layout.preferredWidth: panel.actionWidth; horizontalAlignment: Text.AlignRight }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.divider }

        ListView {
            id: rows
            objectName: "staffTableRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.viewModel.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property int index
                required property string staffId
                required property string name
                required property string emailText
                required property string roleName
                required property string phoneText
                required property string initial
                required property color roleColor
                required property color roleBackground
                required property bool canDelete
                objectName: "staffRow_" + staffId
                width: rows.width - panel.barSpace
                implicitHeight: 64
                color: hover.hovered ? AppTheme.surfaceSubtle : "transparent"
                HoverHandler { id: hover }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing2xl
                    anchors.rightMargin: AppTheme.spacing2xl
                    spacing: AppTheme.spacingXl
                    RowLayout {
                        Layout.preferredWidth: panel.share * 4
                        spacing: AppTheme.spacingLg
                        StaffInitialCircle {
                            text: row.initial
                            textColor: row.roleColor
                            color: row.roleBackground
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            Label {
                                Layout.fillWidth: true
                                text: row.name
                                elide: Text.ElideRight
                                font.family: AppTheme.bodyFont
                                font.weight: Font.DemiBold
                                color: AppTheme.textPrimary
                            }
                            RowLayout {
                                visible: row.phoneText.length > 0
                                spacing: AppTheme.spacingXs
                                StrokeIcon { name: "phone"; color: AppTheme.textMuted; implicitWidth: 12; implicitHeight: 12 }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.phoneText
                                    elide: Text.ElideRight
                                    font.pixelSize: AppTheme.fontSmall
                                    color: AppTheme.textSecondary
                                }
                            }
                        }
                    }
                    Label {
                        Layout.preferredWidth: panel.share * 3
                        text: row.emailText
                        elide: Text.ElideRight
                        color: AppTheme.textSecondary
                        font.family: AppTheme.bodyFont
                    }
                    Item {
                        Layout.preferredWidth: panel.share * 2
                        implicitHeight: badge.implicitHeight
                        StaffRoleBadge {
                            id: badge
                            width: Math.min(implicitWidth, parent.width)
                            roleName: row.roleName
                            textColor: row.roleColor
                            groundColor: row.roleBackground
                        }
                    }
                    RowLayout {
                        Layout.preferredWidth: panel.actionWidth
                        spacing: AppTheme.spacingSm
                        Item { Layout.fillWidth: true }
                        AdminButton {
                            objectName: "updateStaff"
                            visible: panel.viewModel.canUpdate
                            text: "Update"
                            iconName: "pencil"
                            implicitHeight: 32
                            onClicked: panel.editRequested(row.staffId)
                        }
                        AdminButton {
                            objectName: "deleteStaff"
                            visible: row.canDelete && panel.viewModel.canDelete
                            text: "Delete"
                            iconName: "trash"
                            kind: "danger"
                            implicitHeight: 32
                            onClicked: panel.deleteRequested(row.staffId, row.name)
                        }
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.surfaceMuted
                }
            }
            StaffEmptyState {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: rows.count === 0 && panel.viewModel.showsNothingFound
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.divider }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing2xl
            Label {
                objectName: "staffShowing"
                Layout.fillWidth: true
                text: panel.viewModel.showingText
                elide: Text.ElideRight
                color: AppTheme.textSecondary
                font.family: AppTheme.bodyFont
            }
            Label {
                objectName: "staffTotal"
                // Never cut: the total is read whole whatever its text was before.
                Layout.minimumWidth: implicitWidth
                text: panel.viewModel.totalText
                color: AppTheme.textSecondary
                font.family: AppTheme.bodyFont
                font.weight: Font.DemiBold
            }
        }
    }
}
