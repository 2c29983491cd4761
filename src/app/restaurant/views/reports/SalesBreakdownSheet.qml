import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The dish breakdown of one ledger day: a modal sheet from the bottom edge, at most 620 wide
// and three quarters of the window high, with its dishes and the footer totals.
Popup {
    id: sheet
    objectName: "breakdownSheet"
    PopupStack.member: true
    property var breakdown: ({})
    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 620) : 620
    height: parent ? Math.min(body.implicitHeight + 32, parent.height * 0.75) : 480
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle {
        color: "white"
        radius: AppTheme.radius6xl
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 22; color: "white" }
    }

    function showDay(data) {
        breakdown = data
        open()
    }

    component Heading: ReportTableHeaderCell { Layout.fillWidth: true }

    contentItem: ColumnLayout {
        id: body
        spacing: AppTheme.spacingLg
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: AppTheme.spacingLg
            width: 44; height: 5; radius: 3
            color: AppTheme.lineStrong
            DragHandler {
                target: null
                xAxis.enabled: false
                onActiveChanged: if (!active && translation.y > 40) sheet.close()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacing5xl; Layout.rightMargin: AppTheme.spacingXl
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { text: sheet.breakdown.title || ""; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Label { objectName: "breakdownSubtitle"; text: sheet.breakdown.subtitle || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
            }
            ToolButton {
                objectName: "closeBreakdown"
                onClicked: sheet.close()
                contentItem: StrokeIcon { implicitWidth: 18; implicitHeight: 18; name: "close"; color: AppTheme.textSecondary }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacing3xl; Layout.rightMargin: AppTheme.spacing3xl
            height: 36; radius: AppTheme.radiusLg
            color: AppTheme.surfaceMuted
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingXl; anchors.rightMargin: AppTheme.spacingXl
                Heading { Layout.preferredWidth: 4; text: "ITEM NAME" }
                Heading { Layout.preferredWidth: 2; text: "QTY"; alignCenter: true }
                Heading { Layout.preferredWidth: 2; text: "AVG PRICE"; alignRight: true }
                Heading { Layout.preferredWidth: 2; text: "TOTAL (INC TAX)"; alignRight: true }
            }
        }
        ListView {
            objectName: "breakdownList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(contentHeight, 320)
            Layout.leftMargin: AppTheme.spacing3xl; Layout.rightMargin: AppTheme.spacing3xl
            clip: true
            model: sheet.breakdown.items || []
            delegate: Item {
                required property var modelData
                width: ListView.view.width
                height: 40
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacingXl; anchors.rightMargin: AppTheme.spacingXl
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 4; text: modelData.name; elide: Text.ElideRight; color: AppTheme.textPrimary }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: modelData.quantity; horizontalAlignment: Text.AlignHCenter }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: modelData.averagePrice; horizontalAlignment: Text.AlignRight }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: modelData.total; horizontalAlignment: Text.AlignRight; font.weight: Font.Bold }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacing5xl; Layout.rightMargin: AppTheme.spacing5xl; Layout.bottomMargin: AppTheme.spacing3xl
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { objectName: "breakdownQuantity"; text: sheet.breakdown.totalQuantityText || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                Label { objectName: "breakdownTaxes"; text: sheet.breakdown.includedTaxesText || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
            }
            ColumnLayout {
                spacing: AppTheme.spacing2xs
                Label { objectName: "breakdownTotalLabel"; Layout.alignment: Qt.AlignRight; text: sheet.breakdown.totalLabel || ""; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                Label { objectName: "breakdownTotal"; Layout.alignment: Qt.AlignRight; text: sheet.breakdown.grandTotalText || ""; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Label { objectName: "breakdownOtherCharges"; Layout.alignment: Qt.AlignRight; visible: text !== ""; text: sheet.breakdown.otherChargesText || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                Label { objectName: "breakdownDayTotal"; Layout.alignment: Qt.AlignRight; text: sheet.breakdown.dayTotalText || ""; color: AppTheme.textPrimary; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold }
            }
        }
    }
}
