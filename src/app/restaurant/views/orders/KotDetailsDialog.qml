import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A ticket's details, read when the dialog opens: number, table, order and time, the lines
// with their cooked boxes, "Print KOT Slip" and, while the ticket moves on, "Advance Stage".
Dialog {
    id: dialog
    objectName: "kotDetailsDialog"
    PopupStack.member: true
    property QtObject board
    property var ticket: ({})
    signal printRequested(string ticketId)
    function show(ticketId) {
        ticket = board.ticketDetails(ticketId)
        if (ticket.ticketId !== undefined)
            open()
    }
    anchors.centerIn: Overlay.overlay
    width: Math.min(520, (parent ? parent.width : 520) - 40)
    modal: true
    padding: AppTheme.spacing4xl

    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 8 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing2xl
            Layout.preferredWidth: 40; Layout.preferredHeight: 40
            radius: AppTheme.radiusLg
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.amber500 }
                GradientStop { position: 1; color: AppTheme.orange600 }
            }
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "pot"; color: "white" }
        }
        ColumnLayout {
            Layout.topMargin: AppTheme.spacing2xl
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            RowLayout {
                spacing: AppTheme.spacingMd
                Rectangle {
                    Layout.preferredHeight: 24
                    Layout.preferredWidth: Math.min(220, numberText.implicitWidth + 16)
                    radius: 12
                    color: AppTheme.amber100
                    Label { id: numberText; objectName: "detailsNumber"; x: 8; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter; text: dialog.ticket.displayNumber || ""; elide: Text.ElideRight; font.bold: true; color: AppTheme.amber800 }
                }
                Label { text: dialog.ticket.tableCode || ""; font.bold: true; color: AppTheme.textPrimary }
            }
            Label { Layout.fillWidth: true; text: dialog.ticket.subtitle || ""; color: AppTheme.textSecondary; elide: Text.ElideRight }
        }
        ToolButton {
            Layout.topMargin: AppTheme.spacingLg
            contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
            onClicked: dialog.close()
        }
        Item { Layout.preferredWidth: 4 }
    }

    ColumnLayout {
        width: parent.width
        spacing: AppTheme.spacingLg
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        Label { text: dialog.ticket.caption || ""; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(260, lineList.contentHeight + 2)
            radius: AppTheme.radiusLg
            border.width: 1
            border.color: AppTheme.divider
            ListView {
                id: lineList
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: dialog.ticket.lines || []
                delegate: Column {
                    required property var modelData
                    required property int index
                    width: lineList.width
                    Rectangle { visible: index > 0; width: parent.width; height: 1; color: AppTheme.surfaceMuted }
                    RowLayout {
                        width: parent.width
                        spacing: AppTheme.spacingMd
                        Item { Layout.preferredWidth: 2 }
                        Rectangle {
                            Layout.preferredWidth: q.implicitWidth + 12; Layout.preferredHeight: 22
                            radius: AppTheme.radiusSm; color: AppTheme.textPrimary
                            Label { id: q; anchors.centerIn: parent; text: modelData.quantityText; color: "white"; font.bold: true; font.pixelSize: AppTheme.fontSmall }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: AppTheme.spacingMd; Layout.bottomMargin: AppTheme.spacingMd
                            spacing: AppTheme.spacing2xs
                            Label {
                                Layout.fillWidth: true
                                text: modelData.text
                                font.strikeout: modelData.isCooked
                                color: modelData.isCooked ? AppTheme.textMuted : AppTheme.textPrimary
                                wrapMode: Text.Wrap
                            }
                            Label { visible: modelData.note !== ""; text: "Special: " + modelData.note; color: AppTheme.amber600; font.pixelSize: AppTheme.fontSmall; wrapMode: Text.Wrap; Layout.fillWidth: true }
                        }
                        CheckBox {
                            objectName: "cookedBox"
                            checked: modelData.isCooked
                            onToggled: {
                                dialog.board.toggleCooked(dialog.ticket.ticketId, modelData.position)
                                dialog.close()
                            }
                        }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        RowLayout {
            Layout.fillWidth: true
            MixedCaseButton {
                objectName: "printSlip"
                text: "Print KOT Slip"
                flat: true
                onClicked: {
                    const id = dialog.ticket.ticketId
                    dialog.close()
                    dialog.printRequested(id)
                }
            }
            Item { Layout.fillWidth: true }
            MixedCaseButton {
                objectName: "advanceStage"
                OneTap.writes: true
                visible: dialog.ticket.canAdvance === true
                text: "Advance Stage ➜"
                highlighted: true
                onClicked: {
                    dialog.board.advanceFromDetails(dialog.ticket.ticketId, dialog.ticket.status)
                    dialog.close()
                }
            }
        }
    }
}
