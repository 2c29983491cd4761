import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Add Menu": a dining slot with its name and operating timing. The language changes only the
// name field's label. Every opening starts afresh.
Dialog {
    id: dialog
    objectName: "addMenuDialog"
    PopupStack.member: true
    anchors.centerIn: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Add Menu"
    readonly property alias form: menuForm
    function openFresh() { menuForm.reset(); open() }

    RestaurantAddMenuForm { id: menuForm }
    // Closed once the server has the menu; a refusal or a lost answer keeps what was typed.
    Connections {
        target: menuForm
        function onSaved() { dialog.close() }
    }

    ColumnLayout {
        width: parent.width
        spacing: AppTheme.spacingMd
        Label {
            Layout.fillWidth: true
            text: "Set dining slot or category menu (e.g. Breakfast, Lunch, Dinner, Rooftop Bar)."
            wrapMode: Text.Wrap
            color: AppTheme.textSecondary
        }
        Label { text: "Select Language"; font.bold: true }
        ComboBox {
            id: languageChoice
            objectName: "languageChoice"
            PopupStack.member: true
            delegate: DropDownEntry { comboBox: languageChoice }
            Layout.fillWidth: true
            model: menuForm.languageLabels
            currentIndex: menuForm.languageIndex
            onActivated: (i) => menuForm.chooseLanguage(i)
        }
        Label { objectName: "menuNameLabel"; text: menuForm.nameLabel; font.bold: true }
        TextField {
            objectName: "menuNameField"
            Layout.fillWidth: true
            placeholderText: "e.g. Executive Lunch Combos"
            text: menuForm.name
            onTextEdited: menuForm.name = text
        }
        Label { text: "Operating Timing"; font.bold: true }
        TextField {
            objectName: "menuTimingField"
            Layout.fillWidth: true
            placeholderText: "11:00 AM - 11:30 PM"
            text: menuForm.timing
            onTextEdited: menuForm.timing = text
        }
    }
    footer: DialogButtonBox {
        MixedCaseButton { text: "Cancel"; flat: true; onClicked: dialog.close() }
        MixedCaseButton {
            objectName: "saveMenuButton"
            OneTap.writes: true
            text: "Save Menu"
            highlighted: true
            enabled: !menuForm.saving
            onClicked: menuForm.save()
        }
    }
}
