import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The dining tables: area chips, status pills, search, cards; a tap assigns the table.
Dialog {
    id: dialog
    objectName: "posTableDialog"
    PopupStack.member: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(860, parent ? parent.width - 32 : 860)
    height: Math.min(720, parent ? parent.height - 32 : 720)
    padding: AppTheme.spacing3xl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosTableDialogModel { id: tm; onCloseRequested: dialog.close() }
    readonly property alias model: tm
    onAboutToShow: { tm.begin(); search.text = "" }

    contentItem: ColumnLayout {
        spacing: AppTheme.spacingXl
        RowLayout {
            Layout.fillWidth: true
            StrokeIcon { width: 24; height: 24; name: "table"; color: AppTheme.selection }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                RowLayout {
                    Label { text: "Available Dining Tables"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold }
                    Label { text: "DINE-IN MAP"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.selection }
                }
                Label { text: "Select an available table to assign for Dine-in orders"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            // The pills in a row of their own: a layout must not hold items a model change
            // replaced while the dialog was closed (a resize would then reach deleted items).
            Row {
                spacing: AppTheme.spacingSm
                Repeater {
                    model: tm.statusPills
                    delegate: PosButton {
                        required property var modelData
                        objectName: "pill_" + modelData.name
                        implicitHeight: 28
                        fontSize: AppTheme.fontCaption
                        text: modelData.text
                        tint: modelData.color
                        filled: modelData.selected
                        onClicked: tm.toggleStatus(modelData.name)
                    }
                }
            }
            PosButton { implicitWidth: 30; implicitHeight: 28; iconName: "close"; onClicked: dialog.close() }
        }
        RowLayout {
            Layout.fillWidth: true
            ListView {
                Layout.fillWidth: true
                Layout.preferredHeight: 38
                orientation: ListView.Horizontal
                spacing: AppTheme.spacingMd
                clip: true
                model: dialog.visible ? tm.areaChips : null
                delegate: PosButton {
                    required property var modelData
                    implicitHeight: 34
                    text: modelData.label + "  " + modelData.count
                    filled: modelData.selected
                    onClicked: tm.chooseArea(modelData.label)
                }
            }
            TextField {
                id: search
                objectName: "tableSearch"
                Layout.preferredWidth: 165
                placeholderText: "Search table #..."
                onTextEdited: tm.setSearchText(text)
            }
        }
        GridView {
            id: grid
            objectName: "tableGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            readonly property int columns: Math.max(1, Math.ceil((width + 14) / (200 + 14)))
            cellWidth: width / columns
            cellHeight: (cellWidth - 14) / 1.15 + 14
            reuseItems: true
            // Cards are made while the dialog shows: closed, it makes none as the tables change.
            model: dialog.visible ? tm.cards : null
            delegate: Rectangle {
                required property var row
                objectName: "tableCard_" + row.code
                width: grid.cellWidth - 14
                height: grid.cellHeight - 14
                radius: AppTheme.radius2xl
                color: Qt.rgba(row.badgeColor.r, row.badgeColor.g, row.badgeColor.b, 0.06)
                border.width: row.selected ? 2 : 1
                border.color: row.badgeColor
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacingLg
                    RowLayout {
                        Label { Layout.fillWidth: true; text: row.area; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        Label { text: row.capacity; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                    }
                    Label { Layout.alignment: Qt.AlignHCenter; text: row.code; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontFigureSmall; font.weight: Font.ExtraBold }
                    Label { objectName: "badge"; Layout.alignment: Qt.AlignHCenter; text: (row.selected ? "✓ " : "") + row.badgeText; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: row.badgeColor }
                }
                MouseArea { anchors.fill: parent; onClicked: tm.choose(row.source) }
            }
            Label { anchors.centerIn: parent; visible: grid.count === 0; text: "No tables found in this section"; color: AppTheme.textSecondary }
        }
        RowLayout {
            Layout.fillWidth: true
            Label { objectName: "tableFooter"; Layout.fillWidth: true; text: tm.footerText; font.pixelSize: AppTheme.fontSmall }
            PosButton { text: "Close"; onClicked: dialog.close() }
        }
    }
}
