import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T

// An entry of a drop-down's list, drawn as the style's own entry (highlight, current entry, hover,
// the list's width) but with its text shown exactly as written: an "&" is a plain character, not
// a shortcut mark, and nothing in a name is read as markup.
//
//   ComboBox { id: areaBox; delegate: DropDownEntry { comboBox: areaBox } }
//
// Its text is the drop-down's own text of the entry (textAt), whatever the model; `label` and
// `labelColor` are for a screen that shows its entries otherwise.
MenuItem {
    id: entry
    required property int index
    property T.ComboBox comboBox
    property string label: comboBox ? comboBox.textAt(index) : ""
    property color labelColor: enabled ? Material.foreground : Material.hintTextColor

    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: comboBox ? comboBox.highlightedIndex === index : false
    hoverEnabled: !comboBox || comboBox.hoverEnabled
    Material.foreground: {
        const list = entry.ListView.view ? entry.ListView.view.contentItem : null
        if (!list)
            return undefined
        return comboBox && comboBox.currentIndex === index ? list.Material.accent : list.Material.foreground
    }
    // The button's own text stays empty: it would make the "&" a shortcut mark.
    Accessible.name: label

    contentItem: Text {
        objectName: "entryText"
        text: entry.label
        textFormat: Text.PlainText
        font: entry.font
        color: entry.labelColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
