import QtQuick
import QtQuick.Controls
import Quenmora

// The price input of the pricing card: "₹", the number as typed, and two arrows stepping by 10.
// The owner keeps the value; every change comes back through edited(value). An own price
// (blankAtZero) shows 0 as an empty field that says what is charged instead.
Rectangle {
    id: stepper
    property real value: 0
    property bool blankAtZero: false
    property string placeholder: "Same as base"
    signal edited(real value)
    readonly property alias text: field.text
    readonly property alias rule: rule
    implicitWidth: 120
    height: 40
    radius: AppTheme.radiusMd
    border.color: field.activeFocus ? AppTheme.selection : AppTheme.divider
    color: AppTheme.surfaceSubtle

    RestaurantPriceStepper {
        id: rule
        blankAtZero: stepper.blankAtZero
        value: stepper.value
        focused: field.activeFocus
        onEdited: (v) => stepper.edited(v)
    }

    Label { id: prefix; x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppTheme.textSecondary }
    TextInput {
        id: field
        objectName: "stepperField"
        anchors.left: prefix.right; anchors.leftMargin: AppTheme.spacingXs
        anchors.right: arrows.left; anchors.rightMargin: AppTheme.spacing2xs
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        selectByMouse: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: rule.text
        onTextEdited: rule.edit(text)
    }
    Label {
        objectName: "stepperPlaceholder"
        anchors.left: field.left
        anchors.right: field.right
        anchors.verticalCenter: parent.verticalCenter
        visible: stepper.blankAtZero && field.text.length === 0 && !field.activeFocus
        text: stepper.placeholder
        elide: Text.ElideRight
        color: AppTheme.textSecondary
        font.pixelSize: AppTheme.fontSmall
    }
    Column {
        id: arrows
        anchors.right: parent.right; anchors.rightMargin: AppTheme.spacing2xs
        anchors.verticalCenter: parent.verticalCenter
        Label {
            objectName: "stepUp"
            text: "▲"; font.pixelSize: AppTheme.fontMicro; color: AppTheme.textSecondary
            width: 18; height: 16; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            MouseArea { anchors.fill: parent; onClicked: rule.step(10) }
        }
        Label {
            objectName: "stepDown"
            text: "▼"; font.pixelSize: AppTheme.fontMicro; color: AppTheme.textSecondary
            width: 18; height: 16; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            MouseArea { anchors.fill: parent; onClicked: rule.step(-10) }
        }
    }
}
