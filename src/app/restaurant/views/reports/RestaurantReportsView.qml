import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The reports hub (sub-view 17): a fixed overview with report chips, four sample metric cards
// and a sample list of top dishes. It reads no data, so it offers no export.
Column {
    id: hub
    objectName: "reportsHubScreen"
    width: parent ? parent.width : 800
    padding: AppTheme.spacingXl
    spacing: AppTheme.spacing3xl
    readonly property real inner: width - 24

    RestaurantReportsHubModel { id: vm }

    ColumnLayout {
        width: hub.inner
        spacing: AppTheme.spacingXs
        Label {
            text: "Analytics & Business Reports"
            color: AppTheme.textPrimary
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontHeadline
            font.weight: Font.ExtraBold
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "Sales trends, dish performance, channel breakdown & tax filings"
            color: AppTheme.textSecondary
            font.pixelSize: AppTheme.fontBody
        }
    }

    Flickable {
        width: hub.inner
        height: 40
        contentWidth: chips.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: chips
            spacing: AppTheme.spacingMd
            Repeater {
                model: vm.reportTypes
                delegate: AbstractButton {
                    id: chip
                    required property string modelData
                    readonly property bool selected: vm.selectedReport === modelData
                    objectName: "chip_" + modelData
                    height: 36
                    width: chipLabel.implicitWidth + 28
                    onClicked: vm.selectReport(modelData)
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle {
                        radius: 18
                        color: chip.selected ? AppTheme.selection : "white"
                        border.width: chip.selected ? 0 : 1
                        border.color: AppTheme.divider
                    }
                    contentItem: Label {
                        id: chipLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: chip.modelData
                        color: chip.selected ? "white" : AppTheme.textPrimary
                        font.pixelSize: AppTheme.fontBody
                        font.weight: chip.selected ? Font.Bold : Font.Normal
                    }
                }
            }
        }
    }

    GridLayout {
        width: hub.inner
        columns: 4
        columnSpacing: AppTheme.spacingXl
        Repeater {
            model: vm.metricCards
            delegate: Rectangle {
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: metric.implicitHeight + 32
                radius: AppTheme.radius3xl
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                ColumnLayout {
                    id: metric
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: AppTheme.spacingXs
                    Label { Layout.fillWidth: true; text: modelData.title; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                    Label { Layout.fillWidth: true; text: modelData.value; color: modelData.colour; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold; elide: Text.ElideRight }
                    Label { Layout.fillWidth: true; text: modelData.subtitle; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption; elide: Text.ElideRight }
                }
            }
        }
    }

    Rectangle {
        width: hub.inner
        height: dishes.implicitHeight + 32
        radius: AppTheme.radius4xl
        color: "white"
        border.width: 1
        border.color: AppTheme.divider
        ColumnLayout {
            id: dishes
            x: 16; y: 16
            width: parent.width - 32
            spacing: AppTheme.spacingLg
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: "Top Performing Dishes & Contribution"
                    color: AppTheme.textPrimary
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeadingSmall
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                }
                Rectangle {
                    Layout.preferredHeight: 24
                    Layout.preferredWidth: liveLabel.implicitWidth + 18
                    radius: 12
                    color: AppTheme.emerald50
                    Label { id: liveLabel; anchors.centerIn: parent; text: "Today's Live Sales"; color: AppTheme.emerald600; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                }
            }
            Repeater {
                model: vm.topDishes
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    Rectangle { visible: index > 0; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingXl
                        Rectangle {
                            Layout.preferredWidth: 36; Layout.preferredHeight: 36; radius: 18
                            color: AppTheme.surfaceMuted
                            Label { anchors.centerIn: parent; text: modelData.rankText; font.weight: Font.Bold; color: AppTheme.selection }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            Label { Layout.fillWidth: true; text: modelData.name; font.weight: Font.Bold; color: AppTheme.textPrimary; elide: Text.ElideRight }
                            Label { Layout.fillWidth: true; text: modelData.detail; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                        }
                        Label { text: modelData.revenueText; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                    }
                }
            }
        }
    }
}
