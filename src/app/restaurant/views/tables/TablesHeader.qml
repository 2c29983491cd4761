import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The tables screen's header: the title, the view switch, the availability menu, "Add Table",
// the area pills and the status legend; stacked below 640 wide.
Column {
    id: header
    property QtObject screenModel
    signal addRequested()
    spacing: AppTheme.spacingXl
    topPadding: AppTheme.spacingXl
    bottomPadding: AppTheme.spacingXs

    component ViewSegment: AbstractButton {
        id: seg
        property string value
        readonly property bool chosen: header.screenModel.viewType === value
        objectName: "view_" + value
        implicitWidth: 72
        implicitHeight: 34
        font.capitalization: Font.MixedCase
        background: Rectangle {
            radius: AppTheme.radiusMd
            color: "transparent"
            SlateFill { anchors.fill: parent; radius: parent.radius; visible: seg.chosen }
        }
        contentItem: Label {
            text: seg.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: seg.chosen ? "white" : AppTheme.textBody
            font.weight: Font.DemiBold
        }
        onClicked: header.screenModel.viewType = value
    }
    component ViewSwitch: Rectangle {
        radius: AppTheme.radiusLg
        color: AppTheme.surfaceMuted
        border.color: AppTheme.divider
        implicitWidth: segments.implicitWidth + 6
        implicitHeight: 40
        Row {
            id: segments
            anchors.centerIn: parent
            spacing: AppTheme.spacing2xs
            ViewSegment { text: "List"; value: "list" }
            ViewSegment { text: "Grid"; value: "grid" }
            ViewSegment { text: "Layout"; value: "layout" }
        }
    }
    component AvailabilityMenu: SlateButton {
        id: menuButton
        objectName: "availabilityButton"
        filled: false
        implicitHeight: 40
        text: header.screenModel.availabilityLabel + "  ▾"
        onClicked: availabilityMenu.open()
        Menu {
            id: availabilityMenu
            PopupStack.member: true
            y: menuButton.height
            Repeater {
                model: header.screenModel.availabilityEntries
                MenuItem {
                    required property var modelData
                    objectName: "availability_" + modelData.value
                    text: modelData.label
                    font.capitalization: Font.MixedCase
                    checkable: modelData.value !== ""
                    checked: modelData.value !== "" && header.screenModel.availabilityFilter === modelData.value
                    onTriggered: header.screenModel.availabilityFilter = modelData.value
                }
            }
        }
    }
    component Legend: Row {
        spacing: AppTheme.spacing2xl
        Repeater {
            model: [["Available", AppTheme.emerald500], ["Running", AppTheme.selection], ["Reserved", AppTheme.red500]]
            Row {
                required property var modelData
                spacing: 5
                Rectangle { width: 9; height: 9; radius: 5; color: modelData[1]; anchors.verticalCenter: parent.verticalCenter }
                Label { text: modelData[0]; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSubdued }
            }
        }
    }

    Rectangle {
        width: header.width
        radius: AppTheme.radius3xl
        color: "white"
        border.color: AppTheme.divider
        implicitHeight: panel.implicitHeight + 28
        Column {
            id: panel
            x: 14; y: 14
            width: parent.width - 28
            spacing: AppTheme.spacingXl
            Label { text: "Table View"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingLg
                ViewSwitch {}
                Item { Layout.fillWidth: true }
                AvailabilityMenu {}
                SlateButton {
                    objectName: "addTableButton"
                    visible: !header.screenModel.narrow && header.screenModel.canCreate
                    implicitHeight: 40
                    text: "+ Add Table"
                    onClicked: header.addRequested()
                }
            }
            SlateButton {
                objectName: "addTableButtonNarrow"
                visible: header.screenModel.narrow && header.screenModel.canCreate
                width: parent.width
                implicitHeight: 40
                text: "+ Add Table"
                onClicked: header.addRequested()
            }
        }
    }
    RowLayout {
        width: header.width
        spacing: AppTheme.spacingXl
        ListView {
            id: pills
            objectName: "areaPills"
            Layout.fillWidth: true
            implicitHeight: 36
            orientation: ListView.Horizontal
            spacing: AppTheme.spacingMd
            clip: true
            model: header.screenModel.areaPills
            delegate: AbstractButton {
                id: pill
                required property var modelData
                objectName: "areaPill"
                text: modelData.label
                implicitHeight: 34
                implicitWidth: pillLabel.implicitWidth + 28
                background: Rectangle {
                    radius: 17
                    border.color: pill.modelData.selected ? "transparent" : AppTheme.lineStrong
                    color: pill.modelData.selected ? "transparent" : "white"
                    SlateFill { anchors.fill: parent; radius: parent.radius; visible: pill.modelData.selected }
                }
                contentItem: Label {
                    id: pillLabel
                    text: pill.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: pill.modelData.selected ? "white" : AppTheme.textBody
                    font.weight: Font.DemiBold
                }
                onClicked: header.screenModel.selectArea(modelData.value)
            }
        }
        Legend { visible: !header.screenModel.narrow }
    }
    Legend { visible: header.screenModel.narrow }
    ListLoadBox {
        width: header.width
        notice: header.screenModel.loadNotice
        onRetry: header.screenModel.load()
    }
}
