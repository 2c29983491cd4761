import QtQuick
import QtQuick.Controls
import Quenmora

// The small label above a field of the sign-in pages.
Label {
    color: Qt.rgba(1, 1, 1, 0.85)
    font.family: AppTheme.titleFont
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold
    bottomPadding: AppTheme.spacingSm
}
