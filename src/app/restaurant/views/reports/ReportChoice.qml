import QtQuick
import QtQuick.Controls
import Quenmora

// A filter dropdown of the audit reports: its options as one-line texts at most 160 wide; the
// shown entry comes from the view model, a choice goes back through chosen().
ComboBox {
    id: choice
    property int shownIndex: 0
    signal chosen(string option)
    implicitHeight: 38
    width: 180
    topInset: 0; bottomInset: 0
    font.pixelSize: 13
    currentIndex: shownIndex
    onActivated: index => {
        choice.chosen(model[index])
        currentIndex = Qt.binding(() => choice.shownIndex)
    }
    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: choice.width
        contentItem: Label { text: modelData; elide: Text.ElideRight; width: 160; font.pixelSize: 13 }
        highlighted: choice.highlightedIndex === index
    }
}
