import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The main screen's bottom bar: the four tabs and the module directory, sharing the width.
Rectangle {
    id: bar
    objectName: "mainBottomBar"
    readonly property var model: RestaurantShellModel
    implicitHeight: 64
    radius: AppTheme.radius4xl
    color: "white"
    border.color: AppTheme.divider

    RowLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingSm
        spacing: AppTheme.spacingXs
        Repeater {
            model: RestaurantHeaderRules.bottomBar()
            delegate: AbstractButton {
                id: entry
                required property var modelData
                required property int index
                readonly property bool highlighted: RestaurantHeaderRules.highlightFor(bar.model.selectedTabIndex) === index
                objectName: "bottomEntry" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: bar.model.selectBottomEntry(index)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Item {}
                contentItem: Column {
                    spacing: 3
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48; height: 28; radius: 14
                        color: entry.highlighted ? AppTheme.primary : "transparent"
                        Behavior on color { ColorAnimation { duration: 180 } }
                        StrokeIcon {
                            anchors.centerIn: parent
                            width: 18; height: 18
                            name: entry.modelData.icon
                            color: entry.highlighted ? "white" : AppTheme.textSecondary
                        }
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: entry.modelData.label
                        color: entry.highlighted ? AppTheme.primary : AppTheme.textSecondary
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: entry.highlighted ? Font.Bold : Font.Medium
                    }
                }
            }
        }
    }
}
