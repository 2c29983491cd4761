import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One filled input of the sign-in pages: a leading icon, the hint, an optional eye button that
// shows or hides the text, and the validation message under it (the outline turns red).
ColumnLayout {
    id: root
    property alias text: input.text
    property alias input: input
    property string placeholder
    property string icon
    property string errorText
    property bool secret: false
    property bool revealed: false
    property int inputMethodHints: Qt.ImhNone
    signal accepted()
    signal edited()

    function focusInput() { input.forceActiveFocus() }

    Layout.fillWidth: true
    spacing: AppTheme.spacingXs

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        radius: AppTheme.radiusXl
        color: Qt.rgba(1, 1, 1, 0.06)
        border.width: root.errorText.length > 0 || input.activeFocus ? 1.5 : 1
        border.color: root.errorText.length > 0 ? AppTheme.authFieldError
                    : input.activeFocus ? AppTheme.authFieldFocus : Qt.rgba(1, 1, 1, 0.14)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacing2xl
            anchors.rightMargin: AppTheme.spacingSm
            spacing: AppTheme.spacingLg
            StrokeIcon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                name: root.icon
                color: AppTheme.authLink
            }
            TextField {
                id: input
                objectName: "input"
                Layout.fillWidth: true
                background: null
                color: "white"
                placeholderText: root.placeholder
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
                selectionColor: AppTheme.authFieldFocus
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBodyLarge
                leftPadding: 0
                topPadding: 0
                bottomPadding: 0
                echoMode: root.secret && !root.revealed ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                inputMethodHints: root.inputMethodHints
                onAccepted: root.accepted()
                onTextEdited: root.edited()
            }
            ToolButton {
                objectName: "eyeButton"
                visible: root.secret
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                focusPolicy: Qt.NoFocus
                onClicked: root.revealed = !root.revealed
                contentItem: StrokeIcon {
                    name: root.revealed ? "eye" : "eyeOff"
                    color: AppTheme.authLink
                }
            }
        }
    }
    Label {
        objectName: "errorLabel"
        visible: root.errorText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: AppTheme.spacingXs
        text: root.errorText
        color: AppTheme.authFieldError
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFont
        font.pixelSize: AppTheme.fontSmall
    }
}
