import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 7: one QR card per table, grouped by area, with an area filter. As high as the
// shell's viewport; one list scrolls the header away and creates only the rows in view.
Item {
    id: screen
    property string screenName: "RestaurantQRCodesView"
    property Item mainScreen
    property real viewportHeight: 0
    readonly property alias screenModel: qr
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantQrCodesScreen { id: qr; availableWidth: list.width }
    Component.onCompleted: qr.open()

    component PillButton: AbstractButton {
        id: pill
        property bool selected
        implicitHeight: 34
        implicitWidth: pillLabel.implicitWidth + 28
        background: Rectangle {
            radius: 17
            color: pill.selected ? "transparent" : AppTheme.surfaceMuted
            border.color: pill.selected ? "transparent" : AppTheme.divider
            SlateFill { anchors.fill: parent; radius: parent.radius; visible: pill.selected }
        }
        contentItem: Label {
            id: pillLabel
            text: pill.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: pill.selected ? "white" : AppTheme.textSecondary
            font.bold: pill.selected
        }
    }
    component IconButton: ToolButton {
        id: iconButton
        property string iconName
        contentItem: StrokeIcon { name: iconButton.iconName; color: iconButton.enabled ? AppTheme.textSubdued : AppTheme.lineStrong }
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 32
        font.pixelSize: AppTheme.fontSubheading
        font.capitalization: Font.MixedCase
        ToolTip.visible: hovered
        ToolTip.delay: 500
    }

    ListView {
        id: list
        objectName: "qrList"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing3xl
        anchors.rightMargin: AppTheme.spacing3xl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        currentIndex: -1
        keyNavigationEnabled: false
        model: qr
        header: Column {
            width: list.width
            spacing: AppTheme.spacingXl
            topPadding: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingSm
            Rectangle {
                width: parent.width
                radius: AppTheme.radius3xl
                color: "white"
                border.color: AppTheme.divider
                implicitHeight: head.implicitHeight + 28
                Column {
                    id: head
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingXl
                    RowLayout {
                        width: parent.width
                        Column {
                            Layout.fillWidth: true
                            Label { text: "Table QR Codes"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                            Label { text: "Contactless digital ordering QR codes per table"; color: AppTheme.textSecondary }
                        }
                        SlateButton {
                            objectName: "printAll"
                            implicitHeight: 40
                            enabled: qr.canPrintAll
                            iconName: "print"
                            text: "Print All"
                            onClicked: qr.printAll()
                        }
                    }
                    ListView {
                        objectName: "qrAreaPills"
                        width: parent.width
                        height: 36
                        orientation: ListView.Horizontal
                        spacing: AppTheme.spacingMd
                        clip: true
                        model: qr.areaPills
                        delegate: PillButton {
                            required property var modelData
                            text: modelData.label
                            selected: modelData.selected
                            onClicked: qr.selectedAreaId = modelData.value
                        }
                    }
                    ListLoadBox {
                        width: parent.width
                        notice: qr.loadNotice
                        onRetry: qr.open()
                    }
                    Row {
                        spacing: AppTheme.spacing2xl
                        Repeater {
                            model: [["Available", AppTheme.emerald500], ["Running", AppTheme.blue500], ["Reserved", AppTheme.red500]]
                            Row {
                                required property var modelData
                                spacing: 5
                                Rectangle { width: 9; height: 9; radius: 5; color: modelData[1]; anchors.verticalCenter: parent.verticalCenter }
                                Label { text: modelData[0]; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSubdued }
                            }
                        }
                    }
                }
            }
        }
        footer: Item {
            width: list.width
            height: qr.empty ? 220 : 20
            Column {
                objectName: "qrEmpty"
                visible: qr.empty
                anchors.centerIn: parent
                spacing: AppTheme.spacingSm
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "▦"; font.pixelSize: AppTheme.fontDisplayLarge; color: AppTheme.textMuted }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No tables found"; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Select \"All Areas\" to see all QR codes"; color: AppTheme.textSecondary }
            }
        }
        delegate: Item {
            id: row
            required property string kind
            required property string title
            required property string countText
            required property var cells
            readonly property real cardWidth: (width - 10 * (qr.columns - 1)) / qr.columns
            width: list.width
            height: kind === "section" ? 46 : cardWidth / 0.88 + 10
            RowLayout {
                visible: row.kind === "section"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: AppTheme.spacingLg
                spacing: AppTheme.spacingMd
                Label { text: row.title; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Rectangle {
                    radius: AppTheme.radiusLg; color: AppTheme.divider
                    implicitWidth: count.implicitWidth + 14; implicitHeight: 22
                    Label { id: count; anchors.centerIn: parent; text: row.countText; font.pixelSize: AppTheme.fontSmall }
                }
            }
            Row {
                visible: row.kind === "cards"
                spacing: AppTheme.spacingLg
                Repeater {
                    model: row.kind === "cards" ? row.cells : []
                    Rectangle {
                        id: card
                        required property var modelData
                        objectName: "qrCard"
                        width: row.cardWidth
                        height: row.cardWidth / 0.88
                        radius: AppTheme.radius2xl
                        color: "white"
                        border.color: AppTheme.divider
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacingLg
                            spacing: AppTheme.spacingXs
                            RowLayout {
                                Layout.fillWidth: true
                                Label { Layout.fillWidth: true; text: card.modelData.tableCode; font.bold: true; font.pixelSize: AppTheme.fontSubheading; elide: Text.ElideRight }
                                Rectangle { width: 7; height: 7; radius: AppTheme.radiusXs; color: card.modelData.statusColor }
                                Label { objectName: "qrStatus"; text: card.modelData.statusLabel; color: card.modelData.statusColor; font.pixelSize: AppTheme.fontCaption; font.bold: true }
                            }
                            Label { text: card.modelData.areaName; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption; elide: Text.ElideRight; Layout.fillWidth: true }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                color: "white"
                                QrCodeView {
                                    objectName: "qrCode"
                                    visible: card.modelData.hasLink
                                    anchors.fill: parent
                                    anchors.margins: AppTheme.spacingLg
                                    color: AppTheme.primary
                                    text: card.modelData.payload
                                }
                                Label {
                                    objectName: "qrLinkNote"
                                    visible: !card.modelData.hasLink
                                    anchors.fill: parent
                                    anchors.margins: AppTheme.spacingLg
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    wrapMode: Text.Wrap
                                    text: card.modelData.linkNote
                                    color: AppTheme.textSecondary
                                    font.pixelSize: AppTheme.fontSmall
                                }
                            }
                            Label { Layout.alignment: Qt.AlignHCenter; text: card.modelData.seatsText; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: AppTheme.spacing2xs
                                IconButton { objectName: "qrDownload"; iconName: "download"; enabled: card.modelData.hasLink; ToolTip.text: "Download"; onClicked: qr.download(card.modelData.tableId) }
                                IconButton { objectName: "qrCopy"; iconName: "link"; enabled: card.modelData.hasLink; ToolTip.text: "Copy link"; onClicked: qr.copyLink(card.modelData.tableId) }
                                IconButton { objectName: "qrRegenerate"; visible: qr.canRegenerate; iconName: "refresh"; ToolTip.text: "Regenerate"; onClicked: regenerateConfirm.ask(card.modelData.tableId) }
                                IconButton { objectName: "qrPrint"; iconName: "print"; enabled: card.modelData.hasLink; ToolTip.text: "Print"; onClicked: qr.print(card.modelData.tableId) }
                            }
                        }
                    }
                }
            }
        }
        ScrollBar.vertical: MarginScrollBar { view: list }
    }

    // "Regenerate" replaces the table's code: asked first, one regeneration per confirmation.
    AdminConfirmDialog {
        id: regenerateConfirm
        objectName: "regenerateConfirm"
        property string tableId
        iconName: "refresh"
        function ask(id) {
            const texts = qr.regenerateAsk(id)
            if (texts.title === undefined)
                return
            tableId = id
            titleText = texts.title
            question = texts.question
            actionText = texts.action
            open()
        }
        onAccepted: qr.regenerate(tableId)
    }
}
