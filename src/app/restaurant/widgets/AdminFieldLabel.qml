import QtQuick
import QtQuick.Controls
import Quenmora

// The label above a form field: 12.5-point semi-bold slate.
Label {
    font.family: AppTheme.bodyFont
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold
    color: AppTheme.textBody
}
