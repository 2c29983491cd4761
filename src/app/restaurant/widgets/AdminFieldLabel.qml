import QtQuick
import QtQuick.Controls
import Quenmora

// The label above a form field: 12.5-point semi-bold slate.
Label {
    font.family: AppTheme.bodyFont
    font.pixelSize: 13
    font.weight: Font.DemiBold
    color: "#334155"
}
