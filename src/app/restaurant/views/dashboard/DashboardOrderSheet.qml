import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The order details sheet: the order as it was when the sheet opened, with "Close" and
// "Print Receipt" (which closes the sheet and asks for the receipt preview).
Popup {
    id: sheet
    objectName: "dashboardOrderSheet"
    PopupStack.member: true
    property var details: ({})
    readonly property var d: details || ({})
    signal printRequested(var order)

    function openFor(values) {
        details = values
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(content.implicitHeight + 40, parent ? parent.height - 32 : 800)
    padding: AppTheme.spacing5xl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: AppTheme.radius6xl; color: "white" }

    component Field: RowLayout {
        id: field
        property string icon
        property string label
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: AppTheme.spacingMd
        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: field.icon; color: AppTheme.textSecondary }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Label { text: field.label; font.pixelSize: AppTheme.fontTiny; font.bold: true; color: AppTheme.textMuted }
            // A value too long for the half row goes on to a second line, never cut.
            Label {
                objectName: "fieldValue"
                Layout.fillWidth: true
                text: field.value
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.bold: true
                color: AppTheme.textPrimary
            }
        }
    }
    component Chip: Rectangle {
        property alias text: chipLabel.text
        property color tint: AppTheme.textBody
        implicitHeight: 24
        implicitWidth: chipLabel.implicitWidth + 16
        radius: 12
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        Label { id: chipLabel; anchors.centerIn: parent; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: parent.tint }
    }

    contentItem: Flickable {
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: content
            width: parent.width
            spacing: AppTheme.spacing2xl

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                Rectangle {
                    Layout.preferredWidth: 40; Layout.preferredHeight: 40
                    radius: AppTheme.radiusXl
                    color: AppTheme.surfaceMuted
                    StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "receipt"; color: AppTheme.primary }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { objectName: "sheetRestaurant"; Layout.fillWidth: true; text: sheet.d.restaurantName || ""; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; elide: Text.ElideRight; color: AppTheme.textPrimary }
                    Label { text: "ORDER DETAILS"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textMuted }
                }
                RoundButton {
                    objectName: "sheetClose"
                    Layout.preferredWidth: 34; Layout.preferredHeight: 34
                    flat: true
                    contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                    onClicked: sheet.close()
                }
            }

            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: orderBar.implicitHeight
                contentWidth: orderBar.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                interactive: contentWidth > width
                clip: true
                Row {
                    id: orderBar
                    spacing: AppTheme.spacingMd
                    Label { objectName: "sheetOrderTitle"; anchors.verticalCenter: parent.verticalCenter; text: sheet.d.orderTitle || ""; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                    Chip { anchors.verticalCenter: parent.verticalCenter; text: sheet.d.typeLabel || "" }
                    Chip { objectName: "orderStatusChip"; anchors.verticalCenter: parent.verticalCenter; text: sheet.d.orderStatusChip || ""; tint: AppTheme.green600 }
                    Chip { objectName: "statusChip"; visible: text !== ""; anchors.verticalCenter: parent.verticalCenter; text: sheet.d.statusChip || ""; tint: AppTheme.amber600 }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: fields.implicitHeight + 24
                radius: AppTheme.radius2xl
                color: AppTheme.surfaceSubtle
                border.width: 1
                border.color: AppTheme.lineFaint
                ColumnLayout {
                    id: fields
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: AppTheme.spacingLg
                    RowLayout {
                        Layout.fillWidth: true
                        Field { objectName: "guestField"; icon: "person"; label: "CUSTOMER"; value: sheet.d.guest || "" }
                        Field { objectName: "tableField"; icon: "table"; label: "TABLE CODE"; value: sheet.d.table || "" }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
                    RowLayout {
                        Layout.fillWidth: true
                        Field { objectName: "guestsField"; icon: "people"; label: "GUESTS (PAX)"; value: sheet.d.guests || "" }
                        Field { objectName: "waiterField"; icon: "badge"; label: "WAITER"; value: sheet.d.waiter || "" }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
                    RowLayout {
                        Layout.fillWidth: true
                        Field { objectName: "dateField"; icon: "clock"; label: "DATE & TIME"; value: sheet.d.dateText || "" }
                        Field { objectName: "itemsField"; icon: "cart"; label: "TOTAL ITEMS"; value: sheet.d.totalItems || "" }
                    }
                }
            }

            Label {
                objectName: "itemsCaption"
                visible: (sheet.d.lines || []).length > 0
                text: "ITEMS BREAKDOWN"
                font.pixelSize: AppTheme.fontCaption
                font.bold: true
                color: AppTheme.textMuted
            }
            ListView {
                id: lines
                objectName: "sheetLines"
                visible: count > 0
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? Math.min(180, contentHeight) : 0
                clip: true
                interactive: contentHeight > 180
                model: sheet.d.lines || []
                delegate: RowLayout {
                    required property var modelData
                    width: lines.width
                    height: 30
                    Flickable {
                        Layout.fillWidth: true
                        Layout.preferredHeight: lineText.implicitHeight
                        contentWidth: lineText.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        interactive: contentWidth > width
                        clip: true
                        Label { id: lineText; text: modelData.text; color: AppTheme.textBody }
                    }
                    Label { text: modelData.amount; font.bold: true; color: AppTheme.textPrimary }
                }
            }
            ColumnLayout {
                objectName: "taxRows"
                visible: sheet.d.showTaxRows === true
                Layout.fillWidth: true
                spacing: AppTheme.spacingXs
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: "Subtotal"; color: AppTheme.textSecondary }
                    Label { text: sheet.d.subtotal || ""; color: AppTheme.textPrimary }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: "Tax"; color: AppTheme.textSecondary }
                    Label { text: sheet.d.tax || ""; color: AppTheme.textPrimary }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 66
                radius: AppTheme.radius2xl
                color: AppTheme.primary
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacing2xl
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacing2xs
                        Label { text: "TOTAL AMOUNT"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.lineStrong }
                        Label { objectName: "itemsNote"; text: sheet.d.itemsNote || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.divider }
                    }
                    Label { objectName: "sheetTotal"; text: sheet.d.total || ""; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold; color: "white" }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                MixedCaseButton {
                    objectName: "sheetCloseButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Close"
                    flat: true
                    background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceMuted; border.width: 1; border.color: AppTheme.divider }
                    onClicked: sheet.close()
                }
                MixedCaseButton {
                    objectName: "sheetPrintButton"
                    visible: sheet.d.canPrint === true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Print Receipt"
                    contentItem: Row {
                        spacing: AppTheme.spacingSm
                        leftPadding: Math.max(0, (width - printLabel.implicitWidth - 22) / 2)
                        StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "receipt"; color: "white" }
                        Label { id: printLabel; anchors.verticalCenter: parent.verticalCenter; text: "Print Receipt"; font.bold: true; color: "white" }
                    }
                    background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.primary }
                    onClicked: {
                        const order = sheet.d.order
                        sheet.close()
                        sheet.printRequested(order)
                    }
                }
            }
        }
    }
}
