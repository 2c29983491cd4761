import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The order-type chooser over the POS screen: Delivery (then its platform), Dine In or Pickup.
// It is a popup over the screen's place, so that Escape closes it, and only it, as it closes any
// popup; while the screen is hidden it is too, and it shows again with the screen.
Item {
    id: chooser
    signal closeRequested()
    signal tableSelectionDue()

    PosOrderTypeModel {
        id: om
        onClosed: chooser.closeRequested()
        onTableSelectionDue: chooser.tableSelectionDue()
    }
    readonly property alias model: om

    Popup {
        id: layer
        objectName: "posOrderTypeLayer"
        PopupStack.member: true
        parent: chooser
        width: chooser.width
        height: chooser.height
        padding: 0
        modal: false
        closePolicy: Popup.CloseOnEscape
        visible: chooser.visible
        background: null
        // Closed by Escape (not hidden with the screen): the chooser is done.
        onClosed: if (chooser.visible) om.close()

        contentItem: Rectangle {
            objectName: "posOrderTypeModal"
            color: Qt.rgba(0, 0, 0, 0.5)

            MouseArea { anchors.fill: parent; onClicked: om.close() }

            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 860)
                height: Math.min(parent.height - 32, body.implicitHeight + 40)
                radius: AppTheme.radius5xl
                color: "white"
                MouseArea { anchors.fill: parent }
                Flickable {
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacing5xl
                    contentHeight: body.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: body
                        width: parent.width
                        spacing: AppTheme.spacing2xl
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingLg
                            StrokeIcon { width: 26; height: 26; name: om.platformStep ? "moped" : "cutlery"; color: AppTheme.selection }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: AppTheme.spacing2xs
                                RowLayout {
                                    Label { objectName: "chooserTitle"; text: om.title; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
                                    Rectangle {
                                        width: stepLabel.implicitWidth + 12; height: 20; radius: 10; color: AppTheme.lineFaint
                                        Label { id: stepLabel; anchors.centerIn: parent; text: om.stepBadge; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold }
                                    }
                                }
                                Label { text: om.subtitle; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                            }
                            PosButton { objectName: "chooserBack"; visible: om.platformStep; text: "Back"; implicitHeight: 32; onClicked: om.back() }
                            PosButton { objectName: "chooserDashboard"; text: "Dashboard"; implicitHeight: 32; onClicked: om.openDashboard() }
                            PosButton { objectName: "chooserOrders"; text: "Orders"; implicitHeight: 32; onClicked: om.openOrders() }
                            PosButton { objectName: "chooserClose"; implicitWidth: 32; implicitHeight: 32; iconName: "close"; onClicked: om.close() }
                        }

                        RowLayout {
                            visible: !om.platformStep
                            Layout.fillWidth: true
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: AppTheme.spacing2xs
                                Label { text: "Remember order type as default"; font.weight: Font.Bold }
                                Label { text: "Bypasses order type popup and directly opens billing screen next time"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary; wrapMode: Text.Wrap; Layout.fillWidth: true }
                            }
                            Switch { checked: om.rememberAsDefault; onToggled: om.rememberAsDefault = checked }
                        }

                        // A positioner, not a grid layout: a grid layout whose columns change
                        // while its cards are still being made may leave a card unplaced.
                        Grid {
                            id: typeGrid
                            visible: !om.platformStep
                            Layout.fillWidth: true
                            columns: width >= 640 ? 3 : 1
                            columnSpacing: AppTheme.spacingXl
                            rowSpacing: AppTheme.spacingXl
                            readonly property real cardWidth: (width - columnSpacing * (columns - 1)) / columns
                            Repeater {
                                model: om.typeCards
                                delegate: Rectangle {
                                    required property var modelData
                                    objectName: "orderType_" + modelData.type
                                    width: typeGrid.cardWidth
                                    height: 230
                                    radius: AppTheme.radius3xl
                                    color: modelData.highlighted ? Qt.rgba(0.227, 0.329, 0.388, 0.06) : "white"
                                    border.width: modelData.highlighted ? 2 : 1
                                    border.color: modelData.highlighted ? AppTheme.selection : AppTheme.divider
                                    Behavior on border.color { ColorAnimation { duration: 200 } }
                                    ColumnLayout {
                                        anchors.fill: parent
                                        anchors.margins: AppTheme.spacingXl
                                        spacing: AppTheme.spacingSm
                                        RowLayout {
                                            Label { Layout.fillWidth: true; text: modelData.tag; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                                            Label { visible: modelData.active; text: "● ACTIVE"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.emerald500 }
                                        }
                                        StrokeIcon {
                                            Layout.alignment: Qt.AlignHCenter
                                            Layout.preferredWidth: 88; Layout.preferredHeight: 88
                                            name: modelData.icon
                                            color: AppTheme.selection
                                        }
                                        Label { text: modelData.title; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeadingSmall; font.weight: Font.ExtraBold }
                                        Label { Layout.fillWidth: true; text: modelData.description; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                                        Rectangle {
                                            Layout.fillWidth: true
                                            Layout.preferredHeight: 30
                                            radius: AppTheme.radiusMd
                                            color: modelData.highlighted ? AppTheme.selection : AppTheme.surfaceMuted
                                            Label { anchors.centerIn: parent; text: modelData.actionText; font.weight: Font.Bold; color: modelData.highlighted ? "white" : AppTheme.textPrimary }
                                        }
                                    }
                                    MouseArea { anchors.fill: parent; onClicked: om.chooseType(modelData.type) }
                                }
                            }
                        }

                        Repeater {
                            model: om.platformStep ? om.platformCards : []
                            delegate: Rectangle {
                                required property var modelData
                                required property int index
                                objectName: "platform_" + index
                                Layout.fillWidth: true
                                Layout.preferredHeight: 72
                                radius: AppTheme.radius2xl
                                border.color: AppTheme.divider
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.margins: AppTheme.spacingXl
                                    spacing: AppTheme.spacingXl
                                    Rectangle {
                                        width: 48; height: 48; radius: AppTheme.radiusXl
                                        color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.12)
                                        Image { id: logo; anchors.fill: parent; anchors.margins: AppTheme.spacingSm; fillMode: Image.PreserveAspectFit; source: modelData.logo; visible: status === Image.Ready }
                                        StrokeIcon { anchors.centerIn: parent; visible: logo.status !== Image.Ready; width: 26; height: 26; name: modelData.icon; color: modelData.color }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: AppTheme.spacing2xs
                                        RowLayout {
                                            Label { text: modelData.name; font.weight: Font.Bold }
                                            Label { text: modelData.badge; font.pixelSize: AppTheme.fontMicro; font.weight: Font.Bold; color: modelData.color }
                                        }
                                        Label { Layout.fillWidth: true; text: modelData.subtitle; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary; elide: Text.ElideRight }
                                    }
                                    StrokeIcon { width: 18; height: 18; name: "arrowRight"; color: AppTheme.textSecondary }
                                }
                                MouseArea { anchors.fill: parent; onClicked: om.choosePlatform(index) }
                            }
                        }
                    }
                }
            }
        }
    }
}
