import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 9: modifier groups held in memory, as cards, and the dialog that creates one. Sized
// to the visible area of the page it scrolls in, so its list creates only the cards in view.
Item {
    id: screen
    objectName: "modifiersScreen"
    property string screenName: "RestaurantModifiersView"
    property real viewportHeight: 800
    width: parent ? parent.width : 800
    implicitHeight: Math.max(420, viewportHeight)
    height: implicitHeight
    readonly property alias groupDialog: groupDialog

    RestaurantModifiersModel { id: groups }
    RestaurantModifierGroupForm { id: groupForm }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacing2xl

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
            Column {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXs
                Label { text: "Item Modifiers & Add-ons"; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                Label {
                    width: parent.width
                    text: "Configure customized toppings, spice levels, crusts & extra portions"
                    color: AppTheme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            MixedCaseButton {
                objectName: "newGroupButton"
                text: "New Modifier Group"
                highlighted: true
                onClicked: { groupForm.reset(); groupDialog.open() }
            }
        }

        ListView {
            id: list
            objectName: "groupList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: AppTheme.spacing2xl
            model: groups
            delegate: Rectangle {
                id: card
                required property string name
                required property string description
                required property bool isRequired
                required property string choiceText
                required property var options
                width: ListView.view.width
                height: cardColumn.implicitHeight + 28
                radius: AppTheme.radiusXl
                color: AppTheme.cardFill
                border.color: AppTheme.divider
                Column {
                    id: cardColumn
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingLg
                    RowLayout {
                        width: parent.width
                        spacing: AppTheme.spacingLg
                        StrokeIcon { name: "gear"; color: AppTheme.selection; width: 22; height: 22 }
                        Column {
                            Layout.fillWidth: true
                            Label { width: parent.width; text: card.name; font.bold: true; font.pixelSize: AppTheme.fontSubheading; elide: Text.ElideRight }
                            Label { width: parent.width; text: card.description; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary; elide: Text.ElideRight }
                        }
                        Badge { visible: card.isRequired; text: "Required"; tint: AppTheme.rose600 }
                        Badge { text: card.choiceText; tint: AppTheme.blue600 }
                    }
                    Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                    Flow {
                        width: parent.width
                        spacing: AppTheme.spacingMd
                        Repeater {
                            model: card.options
                            delegate: Rectangle {
                                required property var modelData
                                radius: AppTheme.radiusMd
                                color: AppTheme.surfaceSubtle
                                border.color: AppTheme.divider
                                height: 30
                                width: chipRow.implicitWidth + 20
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: AppTheme.spacingSm
                                    Label { text: modelData.name }
                                    Label {
                                        text: modelData.priceText
                                        font.bold: modelData.paid
                                        color: modelData.paid ? AppTheme.emerald500 : AppTheme.textMuted
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component Badge: Rectangle {
        property alias text: badgeLabel.text
        property color tint
        radius: AppTheme.radiusLg
        height: 22
        width: badgeLabel.implicitWidth + 16
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        Label { id: badgeLabel; anchors.centerIn: parent; color: parent.tint; font.pixelSize: AppTheme.fontCaption; font.bold: true }
    }

    Dialog {
        id: groupDialog
        objectName: "groupDialog"
        PopupStack.member: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, screen.width - 32)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: "Create Modifier Group"
        ColumnLayout {
            width: parent.width
            spacing: AppTheme.spacingLg
            TextField {
                objectName: "groupNameField"
                Layout.fillWidth: true
                placeholderText: "Group Name (e.g. Extra Sauces) *"
                text: groupForm.name
                onTextEdited: groupForm.name = text
            }
            TextField {
                objectName: "groupDescriptionField"
                Layout.fillWidth: true
                placeholderText: "Description"
                text: groupForm.description
                onTextEdited: groupForm.description = text
            }
            CheckBox {
                objectName: "mandatoryBox"
                text: "Mandatory Selection"
                checked: groupForm.mandatory
                onToggled: groupForm.mandatory = checked
            }
            CheckBox {
                objectName: "multipleBox"
                text: "Allow Multiple Selections"
                checked: groupForm.allowMultiple
                onToggled: groupForm.allowMultiple = checked
            }
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Cancel"; flat: true; onClicked: groupDialog.close() }
            MixedCaseButton { objectName: "saveGroupButton"; OneTap.writes: true; text: "Save Group"; highlighted: true; enabled: !groupForm.saved; onClicked: groupForm.save() }
        }
    }
}
