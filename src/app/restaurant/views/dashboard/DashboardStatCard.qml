import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One statistic card: a folder whose back panel shows right of the front's tab; the title with
// its picture, the value, a hairline and the trend row.
Item {
    id: statCard
    property var stat: ({})
    readonly property var c: stat || ({})
    readonly property color accent: c.accent || AppTheme.textSecondary
    objectName: "statCard"
    implicitHeight: 138

    Rectangle {
        width: parent.width
        height: parent.height - 4
        radius: AppTheme.radius5xl
        color: c.back || AppTheme.statCardFallback
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
    }
    DashboardFolderFront {
        id: front
        y: 5
        width: parent.width
        height: parent.height - 5
        startColor: c.start || "white"
        endColor: c.end || "white"
        borderColor: Qt.rgba(0, 0, 0, 0.08)
        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacing3xl
            anchors.topMargin: AppTheme.spacingXl
            anchors.rightMargin: AppTheme.spacing2xl
            anchors.bottomMargin: AppTheme.spacingXl
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "statTitle"
                    Layout.fillWidth: true
                    text: c.title || ""
                    font.bold: true
                    font.pixelSize: AppTheme.fontBody
                    elide: Text.ElideRight
                    color: c.text || AppTheme.textPrimary
                }
                Image {
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    source: c.image ? "qrc:/qt/qml/Quenmora/" + c.image : ""
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }
            Item { Layout.fillHeight: true }
            Label {
                objectName: "statValue"
                Layout.fillWidth: true
                text: c.value || ""
                font.pixelSize: AppTheme.fontFigure
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
                color: c.text || AppTheme.textPrimary
            }
            Item { Layout.fillHeight: true }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(0, 0, 0, 0.08) }
            Item { Layout.preferredHeight: 6 }
            RowLayout {
                Layout.fillWidth: true
                Rectangle {
                    objectName: "statTrend"
                    visible: c.withheld !== true && c.unknown !== true
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: trend.implicitWidth + 14
                    radius: 11
                    color: Qt.rgba(accent.r, accent.g, accent.b, 0.15)
                    Row {
                        id: trend
                        anchors.centerIn: parent
                        spacing: 3
                        StrokeIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12; height: 12
                            name: "chevronDown"
                            rotation: c.upward ? 180 : 0
                            color: statCard.accent
                        }
                        Label {
                            objectName: "statChange"
                            text: c.changeText || ""
                            font.pixelSize: AppTheme.fontCaption
                            font.bold: true
                            color: statCard.accent
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Label { text: c.comparison || ""; font.pixelSize: AppTheme.fontCaption; color: statCard.accent }
            }
        }
    }
}
