import QtQuick
import QtQuick.Controls
import Quenmora

// A report table's header label: small bold grey capitals, aligned left, centred or right.
Label {
    property bool alignCenter: false
    property bool alignRight: false
    horizontalAlignment: alignRight ? Text.AlignRight : (alignCenter ? Text.AlignHCenter : Text.AlignLeft)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    color: AppTheme.textSecondary
    font.family: AppTheme.bodyFont
    font.pixelSize: AppTheme.fontCaption
    font.weight: Font.Bold
    font.letterSpacing: 0.4
}
