import QtQuick
import QtQuick.Controls
import Quenmora

// A framed one-line field of the administration screens, with an optional leading icon and a
// clear button at its end while it holds text (when clearable).
TextField {
    id: field
    property string iconName
    property bool clearable: false
    implicitHeight: 40
    leftPadding: iconName.length > 0 ? 36 : 12
    rightPadding: clearable && text.length > 0 ? 34 : 12
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font.family: AppTheme.bodyFont
    font.pixelSize: AppTheme.fontBodyLarge
    color: AppTheme.textPrimary
    placeholderTextColor: AppTheme.textMuted
    selectByMouse: true
    background: Rectangle {
        radius: AppTheme.radiusLg
        color: AppTheme.surfaceSubtle
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTheme.selection : AppTheme.divider
    }
    StrokeIcon {
        visible: field.iconName.length > 0
        name: field.iconName
        color: AppTheme.textMuted
        width: 18; height: 18
        x: 10
        anchors.verticalCenter: parent.verticalCenter
    }
    AbstractButton {
        objectName: "clearButton"
        visible: field.clearable && field.text.length > 0
        width: 26; height: 26
        x: field.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
        onClicked: field.clear()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
