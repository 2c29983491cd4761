import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The table's running order as the order list holds it: the call's status, the order's number,
// stage and type, the dishes, the totals, "Close" and "Mark Attended". Built from the values
// taken when it opens.
BottomSheet {
    id: sheet
    objectName: "waiterOrderSheet"
    property QtObject board
    property var values: ({})
    title: "Active Dining Order"

    function show(values) {
        sheet.values = values
        open()
    }

    RowLayout {
        x: 20
        width: parent.width - 40
        spacing: AppTheme.spacingMd
        Rectangle {
            Layout.preferredHeight: 24
            Layout.preferredWidth: tableLabel.implicitWidth + 16
            radius: AppTheme.radiusMd
            color: AppTheme.divider
            Label { id: tableLabel; anchors.centerIn: parent; text: sheet.values.tableCode || ""; font.bold: true; color: AppTheme.selection }
        }
        Label { objectName: "serverLine"; Layout.fillWidth: true; text: sheet.values.serverLine || ""; color: AppTheme.textSecondary; elide: Text.ElideRight }
        ToolButton {
            contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
            onClicked: sheet.close()
        }
    }
    Rectangle {
        x: 20
        width: parent.width - 40
        height: statusBox.implicitHeight + 20
        radius: AppTheme.radiusLg
        color: sheet.values.resolved ? AppTheme.emerald50 : AppTheme.amber50
        ColumnLayout {
            id: statusBox
            x: 10; y: 10
            width: parent.width - 20
            spacing: AppTheme.spacing2xs
            Label { text: sheet.values.requestedLine || ""; font.bold: true; color: sheet.values.resolved ? AppTheme.emerald700 : AppTheme.amber700 }
            Label { objectName: "calledLine"; text: sheet.values.calledLine || ""; color: AppTheme.textSubdued; font.pixelSize: AppTheme.fontSmall }
        }
    }
    // The table's order: its number, stage and type; nothing without one.
    Flow {
        objectName: "orderBadges"
        x: 20
        width: parent.width - 40
        spacing: AppTheme.spacingSm
        visible: badges.count > 0
        Repeater {
            id: badges
            model: sheet.values.badges || []
            delegate: Rectangle {
                required property string modelData
                width: badgeText.implicitWidth + 16; height: 24; radius: AppTheme.radiusSm
                color: AppTheme.surfaceMuted
                Label { id: badgeText; objectName: "orderBadge"; anchors.centerIn: parent; text: modelData; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textBody }
            }
        }
    }
    Label { objectName: "dishesHeading"; x: 20; text: sheet.values.heading || ""; font.bold: true; color: AppTheme.textPrimary }
    Repeater {
        model: sheet.values.lines || []
        delegate: Column {
            required property var modelData
            x: 20
            width: sheet.width - 40
            Rectangle { width: parent.width; height: 1; color: AppTheme.surfaceMuted }
            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingMd
                Rectangle {
                    Layout.preferredWidth: 32; Layout.preferredHeight: 28
                    radius: AppTheme.radiusSm; color: AppTheme.textPrimary
                    Label { anchors.centerIn: parent; text: modelData.quantityText; color: "white"; font.bold: true; font.pixelSize: AppTheme.fontSmall }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: AppTheme.spacingSm; Layout.bottomMargin: AppTheme.spacingSm
                    spacing: 0
                    Label { text: modelData.name; font.bold: true; color: AppTheme.textPrimary }
                    Label { visible: modelData.variation !== ""; text: modelData.variation; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
                Label { text: modelData.total; font.bold: true; color: AppTheme.textPrimary }
            }
        }
    }
    Rectangle {
        x: 20
        width: parent.width - 40
        height: totals.implicitHeight + 20
        radius: AppTheme.radiusLg
        color: AppTheme.surfaceSubtle
        ColumnLayout {
            id: totals
            x: 10; y: 10
            width: parent.width - 20
            RowLayout {
                Label { text: "Subtotal"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; Layout.fillWidth: true }
                Label { objectName: "subtotal"; text: sheet.values.subtotal || ""; font.weight: Font.DemiBold }
            }
            RowLayout {
                Label { text: "GST & VAT"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; Layout.fillWidth: true }
                Label { objectName: "tax"; text: sheet.values.tax || ""; font.weight: Font.DemiBold }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
            RowLayout {
                Label { text: "Total Bill Payable"; font.bold: true; Layout.fillWidth: true }
                Label { objectName: "total"; text: sheet.values.total || ""; font.pixelSize: AppTheme.fontTitle; font.weight: Font.Black }
            }
        }
    }
    RowLayout {
        x: 20
        width: parent.width - 40
        spacing: AppTheme.spacingLg
        MixedCaseButton {
            Layout.fillWidth: true
            text: "Close"
            flat: true
            background: Rectangle { radius: AppTheme.radiusMd; border.width: 1; border.color: AppTheme.lineStrong }
            onClicked: sheet.close()
        }
        MixedCaseButton {
            objectName: "sheetAttend"
            Layout.fillWidth: true
            text: sheet.values.attendText || ""
            contentItem: Label { text: parent.text; color: "white"; font.bold: true; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            background: Rectangle { radius: AppTheme.radiusMd; color: AppTheme.emerald500 }
            onClicked: {
                sheet.board.markAttended(sheet.values.requestId)
                sheet.close()
            }
        }
    }
    Item { width: 1; height: 8 }
}
