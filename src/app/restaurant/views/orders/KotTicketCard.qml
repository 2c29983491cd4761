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
    signal advanceRequested(string ticketId)

    objectName: "kotCard"
    implicitHeight: body.implicitHeight + 28
    radius: 16
    color: "white"
    border.width: 1
    border.color: "#E2E8F0"

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                gradient: Gradient {
                    GradientStop { position: 0; color: "#F59E0B" }
                    GradientStop { position: 1; color: "#EA580C" }
                }
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "bell"; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; text: d.customerLine || ""; font.bold: true; elide: Text.ElideRight; color: "#0F172A" }
                Label { Layout.fillWidth: true; text: d.waiterLine || ""; font.pixelSize: 12; elide: Text.ElideRight; color: "#64748B" }
            }
            Rectangle {
                objectName: "stageBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: badgeText.implicitWidth + 20
                radius: 13
                color: d.badgeGround || "#F1F5F9"
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: d.badge || ""
                    font.pixelSize: 12; font.bold: true
                    color: d.badgeTextColor || "#3A5463"
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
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
                    radius: 10
                    color: "#F8FAFC"
                    border.width: 1
                    border.color: "#EEF2F6"
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: modelData.icon; color: "#64748B" }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: modelData.label; font.pixelSize: 11; color: "#94A3B8" }
                            Label { Layout.fillWidth: true; text: modelData.value; font.bold: true; font.pixelSize: 13; elide: Text.ElideRight; color: "#0F172A" }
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
                color: "#FEF3C7"
                Label {
                    id: numberLabel
                    objectName: "displayNumber"
                    x: 10
                    width: parent.width - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: d.displayNumber || ""
                    font.bold: true
                    elide: Text.ElideRight
                    color: "#92400E"
                }
                Label { anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: "ⓘ"; font.pixelSize: 14; color: "#92400E" }
            }
            Label {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: d.orderNumberText || ""
                font.bold: true
                color: "#475569"
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.detailsRequested(d.ticketId) }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: linesColumn.implicitHeight + 20
            radius: 12
            color: "#F8FAFC"
            border.width: 1
            border.color: "#EEF2F6"
            ColumnLayout {
                id: linesColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    Label { objectName: "itemsCaption"; text: d.itemsCaption || ""; font.pixelSize: 11; font.bold: true; color: "#64748B"; Layout.fillWidth: true }
                    Rectangle {
                        Layout.preferredHeight: 22
                        Layout.preferredWidth: readyText.implicitWidth + 16
                        radius: 11
                        color: d.allReady ? "#DCFCE7" : "#E2E8F0"
                        Label { id: readyText; objectName: "readyPill"; anchors.centerIn: parent; text: d.readyPill || ""; font.pixelSize: 11; font.bold: true; color: d.allReady ? "#15803D" : "#475569" }
                    }
                }
                Repeater {
                    model: d.lines || []
                    delegate: RowLayout {
                        id: lineRow
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        Rectangle {
                            Layout.preferredWidth: qty.implicitWidth + 12
                            Layout.preferredHeight: 22
                            Layout.alignment: Qt.AlignTop
                            radius: 6
                            color: "#0F172A"
                            Label { id: qty; anchors.centerIn: parent; text: lineRow.modelData.quantityText; color: "white"; font.bold: true; font.pixelSize: 12 }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { Layout.fillWidth: true; text: lineRow.modelData.text; wrapMode: Text.Wrap; color: "#0F172A"; font.bold: true }
                            Label {
                                Layout.fillWidth: true
                                visible: lineRow.modelData.note !== ""
                                text: "✎ " + lineRow.modelData.note
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                                color: "#D97706"
                            }
                        }
                        ToolButton {
                            objectName: "editNoteButton"
                            Layout.preferredWidth: 30; Layout.preferredHeight: 30
                            Layout.alignment: Qt.AlignTop
                            contentItem: StrokeIcon { name: "pencil"; color: "#64748B" }
                            onClicked: card.noteRequested(d.ticketId, lineRow.modelData.position, lineRow.modelData.key,
                                                          lineRow.modelData.text, lineRow.modelData.note)
                        }
                        ToolButton {
                            objectName: "removeLineButton"
                            visible: card.active
                            Layout.preferredWidth: 30; Layout.preferredHeight: 30
                            Layout.alignment: Qt.AlignTop
                            contentItem: StrokeIcon { name: "close"; color: "#DC2626" }
                            onClicked: card.removeRequested(d.ticketId, lineRow.modelData.position, lineRow.modelData.key,
                                                            lineRow.modelData.text)
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "printButton"
                Layout.preferredWidth: 44; Layout.preferredHeight: 38
                flat: true
                contentItem: StrokeIcon { name: "print"; color: "#334155" }
                background: Rectangle { radius: 10; color: "#F1F5F9"; border.width: 1; border.color: "#E2E8F0" }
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
                radius: 10
                // The dark ground of a stage that advances is drawn by a face of its own, always
                // present, so that no state of the card leaves the white label on white.
                color: cancelled ? "#FEF2F2" : (served ? "white" : "#1E293B")
                border.width: advances ? 0 : 1
                border.color: cancelled ? "#FCA5A5" : "#0D9488"
                Rectangle {
                    objectName: "stageFace"
                    anchors.fill: parent
                    radius: parent.radius
                    visible: stage.advances
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#1E293B" }
                        GradientStop { position: 1; color: "#334155" }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 6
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
                        color: stage.cancelled ? "#DC2626" : (stage.served ? "#0D9488" : "white")
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: stage.advances && !stage.busy
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: card.advanceRequested(d.ticketId)
                }
            }
            MixedCaseButton {
                objectName: "cancelButton"
                visible: card.active
                Layout.preferredHeight: 38
                text: "Cancel"
                icon.width: 0
                contentItem: Row {
                    spacing: 4
                    StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: "trash"; color: "white" }
                    Label { text: "Cancel"; color: "white"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle { radius: 10; color: "#DC2626" }
                onClicked: card.cancelRequested(d.ticketId, d.kotNumber)
            }
        }
    }
}
