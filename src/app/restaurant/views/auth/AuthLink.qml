import QtQuick
import QtQuick.Controls
import Quenmora

// A text link of the sign-in pages.
AbstractButton {
    id: link
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    contentItem: Label {
        id: label
        text: link.text
        color: AppTheme.authLink
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.Bold
    }
}
