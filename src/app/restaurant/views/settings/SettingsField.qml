import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A label above a one-line field of the settings screen.
ColumnLayout {
    id: field
    property string label
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias iconName: input.iconName
    property alias inputMethodHints: input.inputMethodHints
    property alias readOnly: input.readOnly
    property alias input: input
    signal edited(string text)
    spacing: AppTheme.spacingSm
    AdminFieldLabel { text: field.label }
    AdminTextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: 46
        onTextEdited: field.edited(text)
    }
}
