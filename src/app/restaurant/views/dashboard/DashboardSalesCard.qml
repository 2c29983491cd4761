import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Sales This Month": the month's total and its change, then one bar per reported day (seven
// equal columns, or a strip that scrolls sideways and opens at its latest day).
Column {
    id: section
    property var vm
    spacing: AppTheme.spacingSm

    DashboardHeading { title: "Sales This Month" }

    Rectangle {
        width: section.width
        height: 260
        radius: AppTheme.radius6xl
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.06)

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacing5xl
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacing2xs
                    Label {
                        objectName: "monthTotal"
                        Layout.fillWidth: true
                        text: section.vm.monthTotal
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontHeadline
                        font.weight: Font.ExtraBold
                        color: AppTheme.textPrimary
                    }
                    Label { text: "Total monthly gross revenue"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
                Rectangle {
                    objectName: "monthChangeBadge"
                    visible: section.vm.monthChange !== ""
                    Layout.preferredHeight: 26
                    Layout.preferredWidth: changeRow.implicitWidth + 16
                    radius: 13
                    color: section.vm.monthChangeUp ? AppTheme.green100 : AppTheme.red100
                    Row {
                        id: changeRow
                        anchors.centerIn: parent
                        spacing: AppTheme.spacingXs
                        StrokeIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12; height: 12
                            name: "chevronDown"
                            rotation: section.vm.monthChangeUp ? 180 : 0
                            color: section.vm.monthChangeUp ? AppTheme.emerald500 : AppTheme.red500
                        }
                        Label {
                            objectName: "monthChange"
                            text: section.vm.monthChange
                            font.pixelSize: AppTheme.fontSmall
                            font.bold: true
                            color: section.vm.monthChangeUp ? AppTheme.emerald500 : AppTheme.red500
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            ListView {
                id: bars
                objectName: "salesBars"
                Layout.fillWidth: true
                Layout.preferredHeight: 155
                orientation: ListView.Horizontal
                readonly property bool strip: count > 7
                // Whole columns fill the strip's width: resting at its end, none is cut at the left.
                readonly property real stripColumn: section.vm.stripColumnWidth(width - leftMargin - rightMargin, spacing)
                spacing: AppTheme.spacingXs
                leftMargin: strip ? 4 : 0
                rightMargin: strip ? 4 : 0
                interactive: strip
                // A month at most: every column is made, so that the end is known exactly.
                cacheBuffer: 3000
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                // The same number of days keeps the strip where it is; another number (and the
                // first drawing) opens it at its end, where the latest days stand.
                function load() {
                    const before = count
                    const x = contentX
                    model = section.vm.bars
                    if (count === before)
                        contentX = x
                    else if (strip) {
                        restsAtEnd = true
                        Qt.callLater(bars.toEnd)
                    }
                }
                function toEnd() {
                    forceLayout()
                    positionViewAtEnd()
                    // Past the last column's trailing margin too.
                    contentX = Math.max(contentX, originX + contentWidth + rightMargin - width)
                }
                // A strip resting at its end stays there when its width changes (the sidebar
                // opening, the window resized), so that today is never cut at the edge; one the
                // user moved stays where it was moved to.
                property bool restsAtEnd: true
                onMovementEnded: restsAtEnd = contentX >= originX + contentWidth + rightMargin - width - 1
                onWidthChanged: if (strip && restsAtEnd) Qt.callLater(bars.toEnd)
                Component.onCompleted: load()
                Connections {
                    target: section.vm
                    function onFiguresChanged() { bars.load() }
                }
                delegate: Item {
                    id: column
                    required property var modelData
                    required property int index
                    objectName: "salesBar"
                    width: bars.strip ? (modelData.isToday ? bars.stripColumn + 10 : bars.stripColumn)
                                      : (bars.width - bars.spacing * (bars.count - 1)) / Math.max(1, bars.count)
                    height: bars.height
                    ToolTip.visible: hover.containsMouse
                    ToolTip.text: modelData.tooltip
                    MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true }
                    Column {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 2
                        spacing: 0
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: column.modelData.amount
                            font.pixelSize: AppTheme.fontTiny
                            font.weight: column.modelData.isToday ? Font.ExtraBold : Font.DemiBold
                            color: column.modelData.isToday ? AppTheme.textPrimary : AppTheme.textMuted
                        }
                        Item { width: 1; height: 6 }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: column.modelData.isToday ? 28 : 22
                            height: column.modelData.height
                            radius: 5
                            gradient: Gradient {
                                GradientStop { position: 0; color: column.modelData.isToday ? AppTheme.selection : AppTheme.lineStrong }
                                GradientStop { position: 1; color: column.modelData.isToday ? AppTheme.primary : AppTheme.divider }
                            }
                            // Square bottom corners.
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: Math.min(parent.height, 5)
                                color: column.modelData.isToday ? AppTheme.primary : AppTheme.divider
                            }
                        }
                        Item { width: 1; height: 8 }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: dayLabel.implicitWidth + (column.modelData.isToday ? 10 : 0)
                            height: dayLabel.implicitHeight + 2
                            radius: AppTheme.radiusSm
                            color: column.modelData.isToday ? AppTheme.divider : "transparent"
                            Label {
                                id: dayLabel
                                objectName: "barLabel"
                                anchors.centerIn: parent
                                text: column.modelData.label
                                font.pixelSize: AppTheme.fontTiny
                                font.weight: column.modelData.isToday ? Font.ExtraBold : Font.Normal
                                color: column.modelData.isToday ? AppTheme.textPrimary : AppTheme.textMuted
                            }
                        }
                    }
                }
                Label {
                    objectName: "salesWithheldNote"
                    parent: bars
                    anchors.centerIn: parent
                    visible: section.vm.salesWithheld
                    text: section.vm.withheldNote
                    color: AppTheme.textSecondary
                }
            }
        }
    }
}
