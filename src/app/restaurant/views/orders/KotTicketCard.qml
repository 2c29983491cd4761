import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// One kitchen ticket: customer and waiter, stage badge, category and time, the number row that
// opens the details, the lines with their note and remove buttons, print, stage and cancel.
Rectangle {
    id: card
    property int index: -1
    property var cardData: ({})
    readonly property var d: cardData || ({})
    readonly property bool active: d.active === true
    readonly property int status: d.status === undefined ? 0 : d.status
    signal detailsRequested(string ticketId)
    signal noteRequested(string ticketId, int position, string lineKey, string lineText, string note)
    signal removeRequested(string ticketId, int position, string lineKey, string lineText)
    signal cancelRequested(string ticketId, string kotNumber)
    signal printRequested(string ticketId)
    // With the stage the card showed when its button was pressed.
    signal advanceRequested(string ticketId, int fromStage)

    objectName: "kotCard"
    implicitHeight: body.implicitHeight + 28
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: AppTheme.spacingLg

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            Rectangle {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.amber500 }
                    GradientStop { position: 1; color: AppTheme.orange600 }
                }
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "bell"; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { Layout.fillWidth: true; text: d.customerLine || ""; font.bold: true; elide: Text.ElideRight; color: AppTheme.textPrimary }
                Label { Layout.fillWidth: true; text: d.waiterLine || ""; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight; color: AppTheme.textSecondary }
            }
            Rectangle {
                objectName: "stageBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: badgeText.implicitWidth + 20
                radius: 13
                color: d.badgeGround || AppTheme.surfaceMuted
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: d.badge || ""
                    font.pixelSize: AppTheme.fontSmall; font.bold: true
                    color: d.badgeTextColor || AppTheme.selection
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Repeater {
                model: [
                    { label: "Category", icon: d.orderType === 0 ? "cutlery" : (d.orderType === 1 ? "bag" : "moped"), value: d.categoryText || "" },
                    { label: "Order Time", icon: "calendar", value: d.orderTime || "" }
                ]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 50
                    radius: AppTheme.radiusLg
                    color: AppTheme.surfaceSubtle
                    border.width: 1
                    border.color: AppTheme.lineFaint
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingMd
                        spacing: AppTheme.spacingSm
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: modelData.icon; color: AppTheme.textSecondary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: modelData.label; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                            Label { Layout.fillWidth: true; text: modelData.value; font.bold: true; font.pixelSize: AppTheme.fontBody; elide: Text.ElideRight; color: AppTheme.textPrimary }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "numberRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            Rectangle {
                id: numberPill
                height: 28
                width: Math.min(parent.width * 0.6, numberLabel.implicitWidth + 40)
                radius: 14
                color: AppTheme.amber100
                Label {
                    id: numberLabel
                    objectName: "displayNumber"
                    x: 10
                    width: parent.width - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: d.displayNumber || ""
                    font.bold: true
                    elide: Text.ElideRight
                    color: AppTheme.amber800
                }
                Label { anchors.right: parent.right; anchors.rightMargin: AppTheme.spacingMd; anchors.verticalCenter: parent.verticalCenter; text: "ⓘ"; font.pixelSize: AppTheme.fontBodyLarge; color: AppTheme.amber800 }
            }
            Label {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: d.orderNumberText || ""
                font.bold: true
                color: AppTheme.textSubdued
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.detailsRequested(d.ticketId) }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: linesColumn.implicitHeight + 20
            radius: AppTheme.radiusXl
            color: AppTheme.surfaceSubtle
            border.width: 1
            border.color: AppTheme.lineFaint
            ColumnLayout {
                id: linesColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: AppTheme.spacingSm
                RowLayout {
                    Layout.fillWidth: true
                    Label { objectName: "itemsCaption"; text: d.itemsCaption || ""; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Rectangle {
                        Layout.preferredHeight: 22
                        Layout.preferredWidth: readyText.implicitWidth + 16
                        radius: 11
                        color: d.allReady ? AppTheme.green100 : AppTheme.divider
                        Label { id: readyText; objectName: "readyPill"; anchors.centerIn: parent; text: d.readyPill || ""; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: d.allReady ? AppTheme.green700 : AppTheme.textSubdued }
                    }
                }
                Repeater {
                    model: d.lines || []
                    delegate: RowLayout {
                        id: lineRow
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        Rectangle {
                            Layout.preferredWidth: qty.implicitWidth + 12
                            Layout.preferredHeight: 22
                            Layout.alignment: Qt.AlignTop
                            radius: AppTheme.radiusSm
                            color: AppTheme.textPrimary
                            Label { id: qty; anchors.centerIn: parent; text: lineRow.modelData.quantityText; color: "white"; font.bold: true; font.pixelSize: AppTheme.fontSmall }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            Label { Layout.fillWidth: true; text: lineRow.modelData.text; wrapMode: Text.Wrap; color: AppTheme.textPrimary; font.bold: true }
                            Label {
                                Layout.fillWidth: true
                                visible: lineRow.modelData.note !== ""
                                text: "✎ " + lineRow.modelData.note
                                wrapMode: Text.Wrap
                                font.pixelSize: AppTheme.fontSmall
                                color: AppTheme.amber600
                            }
                        }
                        ToolButton {
                            objectName: "editNoteButton"
                            Layout.preferredWidth: 30; Layout.preferredHeight: 30
                            Layout.alignment: Qt.AlignTop
                            contentItem: StrokeIcon { name: "pencil"; color: AppTheme.textSecondary }
                            onClicked: card.noteRequested(d.ticketId, lineRow.modelData.position, lineRow.modelData.key,
                                                          lineRow.modelData.text, lineRow.modelData.note)
                        }
                        ToolButton {
                            objectName: "removeLineButton"
                            visible: card.active
                            Layout.preferredWidth: 30; Layout.preferredHeight: 30
                            Layout.alignment: Qt.AlignTop
                            contentItem: StrokeIcon { name: "close"; color: AppTheme.danger }
                            onClicked: card.removeRequested(d.ticketId, lineRow.modelData.position, lineRow.modelData.key,
                                                            lineRow.modelData.text)
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Button {
                objectName: "printButton"
                Layout.preferredWidth: 44; Layout.preferredHeight: 38
                flat: true
                contentItem: StrokeIcon { name: "print"; color: AppTheme.textBody }
                background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceMuted; border.width: 1; border.color: AppTheme.divider }
                onClicked: card.printRequested(d.ticketId)
            }
            Rectangle {
                id: stage
                objectName: "stageButton"
                readonly property bool cancelled: card.status === 4
                readonly property bool served: card.status === 3
                readonly property bool advances: !cancelled && !served
                // The step waits for the server: busy, no tap.
                readonly property bool busy: d.stageBusy === true
                readonly property string label: d.stageButton || ""
                Layout.fillWidth: true
                Layout.preferredHeight: 38
                radius: AppTheme.radiusLg
                // The dark ground of a stage that advances is drawn by a face of its own, always
                // present, so that no state of the card leaves the white label on white.
                color: cancelled ? AppTheme.red50 : (served ? "white" : AppTheme.surfaceDark)
                border.width: advances ? 0 : 1
                border.color: cancelled ? AppTheme.red300 : AppTheme.teal600
                Rectangle {
                    objectName: "stageFace"
                    anchors.fill: parent
                    radius: parent.radius
                    visible: stage.advances
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: AppTheme.surfaceDark }
                        GradientStop { position: 1; color: AppTheme.textBody }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingSm
                    BusyIndicator {
                        objectName: "stageBusy"
                        visible: stage.busy
                        running: visible
                        width: 18; height: 18
                        anchors.verticalCenter: parent.verticalCenter
                        Material.accent: "white"
                    }
                    Label {
                        objectName: "stageLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: (stage.cancelled ? "⊘ " : "") + stage.label
                        font.bold: true
                        color: stage.cancelled ? AppTheme.danger : (stage.served ? AppTheme.teal600 : "white")
                    }
                }
                MouseArea {
                    property int pressedStage: -1
                    anchors.fill: parent
                    enabled: stage.advances && !stage.busy
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    OneTap.writes: true
                    onPressed: pressedStage = card.status
                    onClicked: card.advanceRequested(d.ticketId, pressedStage)
                }
            }
            MixedCaseButton {
                objectName: "cancelButton"
                visible: card.active
                Layout.preferredHeight: 38
                text: "Cancel"
                icon.width: 0
                contentItem: Row {
                    spacing: AppTheme.spacingXs
                    StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: "trash"; color: "white" }
                    Label { text: "Cancel"; color: "white"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.danger }
                onClicked: card.cancelRequested(d.ticketId, d.kotNumber)
            }
        }
    }
}
