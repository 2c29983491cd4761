import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The matrix on its card: the header row with one column per role, then the permission rows in
// their group sections. Wider than the view it scrolls sideways.
Rectangle {
    id: card
    property RestaurantRolePermissionsModel viewModel
    readonly property real matrixWidth: viewModel.matrixWidth(width)
    radius: AppTheme.radius3xl
    color: Qt.rgba(1, 1, 1, 0.92)
    border.width: 1
    border.color: AppTheme.divider
    clip: true

    Flickable {
        id: sideways
        objectName: "matrixSideways"
        anchors.fill: parent
        contentWidth: card.matrixWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.horizontal: ScrollBar {}

        Column {
            width: card.matrixWidth
            height: sideways.height

            // Header row.
            Row {
                id: headerRow
                objectName: "matrixHeader"
                x: 20
                height: 58
                Column {
                    width: 320
                    anchors.verticalCenter: parent.verticalCenter
                    Label { text: "USER"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; font.letterSpacing: 0.8; color: AppTheme.textMuted }
                    Label { text: "PERMISSION"; font.pixelSize: AppTheme.fontBody; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                }
                Repeater {
                    model: card.viewModel.columns
                    delegate: Column {
                        required property var modelData
                        objectName: "roleColumn_" + modelData.roleId
                        width: 160
                        anchors.verticalCenter: parent.verticalCenter
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "ROLE"
                            font.pixelSize: AppTheme.fontTiny
                            font.weight: Font.Bold
                            font.letterSpacing: 0.8
                            color: AppTheme.textMuted
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: AppTheme.spacingXs
                            Label {
                                width: Math.min(implicitWidth, 130)
                                elide: Text.ElideRight
                                text: modelData.title
                                font.pixelSize: AppTheme.fontBody
                                font.weight: Font.ExtraBold
                                color: modelData.highlighted ? AppTheme.sky600 : AppTheme.textPrimary
                            }
                            StrokeIcon {
                                visible: modelData.highlighted
                                name: "checkCircle"
                                color: AppTheme.sky600
                                width: 14; height: 14
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: AppTheme.divider }

            ListView {
                id: rows
                objectName: "matrixRows"
                width: parent.width
                height: parent.height - headerRow.height - 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: card.viewModel.rows
                ScrollBar.vertical: ScrollBar {}

                section.property: "group"
                section.criteria: ViewSection.FullString
                section.delegate: Column {
                    id: band
                    required property string section
                    width: rows.width
                    Rectangle {
                        width: parent.width
                        height: 38
                        color: AppTheme.surfaceMuted
                        Row {
                            x: 20
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: AppTheme.spacingMd
                            StrokeIcon {
                                name: card.viewModel.sectionIcon(band.section)
                                color: AppTheme.selection
                                width: 16; height: 16
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                objectName: "sectionTitle"
                                text: band.section
                                font.pixelSize: AppTheme.fontSmall
                                font.weight: Font.ExtraBold
                                font.letterSpacing: 0.6
                                color: AppTheme.textPrimary
                            }
                            Label {
                                text: card.viewModel.sectionCaption(band.section)
                                font.pixelSize: AppTheme.fontSmall
                                color: AppTheme.textSecondary
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                }

                delegate: Item {
                    id: row
                    required property int index
                    required property var permissionId
                    required property string name
                    required property string badgeText
                    required property color badgeColor
                    required property var granted
                    required property var changeable
                    objectName: "permissionRow_" + permissionId
                    width: rows.width
                    height: 46
                    Row {
                        x: 20
                        height: parent.height
                        Row {
                            width: 320
                            spacing: AppTheme.spacingLg
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                width: 42; height: 20
                                radius: AppTheme.radiusSm
                                color: Qt.rgba(row.badgeColor.r, row.badgeColor.g, row.badgeColor.b, 0.12)
                                border.width: 1
                                border.color: Qt.rgba(row.badgeColor.r, row.badgeColor.g, row.badgeColor.b, 0.30)
                                anchors.verticalCenter: parent.verticalCenter
                                Label {
                                    anchors.centerIn: parent
                                    text: row.badgeText
                                    font.pixelSize: AppTheme.fontTiny
                                    font.weight: Font.ExtraBold
                                    color: row.badgeColor
                                }
                            }
                            Label {
                                width: 268
                                elide: Text.ElideRight
                                text: row.name
                                font.family: AppTheme.bodyFont
                                font.pixelSize: AppTheme.fontBody
                                color: AppTheme.textPrimary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        Repeater {
                            model: card.viewModel.columns
                            delegate: Item {
                                id: cell
                                required property var modelData
                                required property int index
                                readonly property bool isGranted: row.granted[index] === true
                                // A cell the user may not change shows its state, locked.
                                readonly property bool isChangeable: row.changeable[index] === true
                                width: 160
                                height: row.height
                                AbstractButton {
                                    objectName: "toggle_" + cell.modelData.roleId + "_" + row.permissionId
                                    anchors.centerIn: parent
                                    width: 44; height: 32
                                    hoverEnabled: true
                                    background: Rectangle {
                                        radius: AppTheme.radiusMd
                                        color: !cell.isChangeable ? AppTheme.surfaceSubtle
                                               : cell.isGranted ? (parent.hovered ? AppTheme.red100 : AppTheme.red50)
                                                                : (parent.hovered ? AppTheme.surfaceMuted : "white")
                                        border.width: cell.isChangeable ? 1.5 : 1
                                        border.color: !cell.isChangeable ? AppTheme.divider : cell.isGranted ? AppTheme.red500 : AppTheme.lineStrong
                                    }
                                    contentItem: Item {
                                        StrokeIcon {
                                            anchors.centerIn: parent
                                            width: 16; height: 16
                                            name: !cell.isChangeable ? (cell.isGranted ? "check" : "lock")
                                                  : cell.isGranted ? "minus" : "plus"
                                            color: !cell.isChangeable ? (cell.isGranted ? AppTheme.emerald600 : AppTheme.textMuted)
                                                   : cell.isGranted ? AppTheme.red500 : AppTheme.textSecondary
                                            strokeWidth: cell.isChangeable ? 2.5 : 2
                                        }
                                    }
                                    ToolTip.visible: hovered
                                    ToolTip.delay: 400
                                    ToolTip.text: cell.isChangeable
                                                  ? card.viewModel.toggleTooltip(cell.isGranted, row.name, cell.modelData.label)
                                                  : card.viewModel.lockedTooltip(cell.modelData.roleId, row.name, cell.isGranted)
                                    OneTap.writes: true
                                    onClicked: if (cell.isChangeable) card.viewModel.toggle(cell.modelData.roleId, row.permissionId)
                                    HoverHandler { cursorShape: cell.isChangeable ? Qt.PointingHandCursor : Qt.ArrowCursor }
                                }
                            }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.surfaceMuted }
                }

                Column {
                    objectName: "noPermissionsMatch"
                    visible: rows.count === 0
                    x: Math.max(0, (sideways.width - width) / 2) + sideways.contentX
                    y: 30
                    spacing: AppTheme.spacingMd
                    StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "searchOff"; color: AppTheme.textMuted; width: 36; height: 36 }
                    Label {
                        text: "No permissions match your filter"
                        color: AppTheme.textSecondary
                        font.family: AppTheme.bodyFont
                    }
                }
            }
        }
    }
}
