import QtQuick
import QtQuick.Controls
import Quenmora

// A report's title with its period line below.
Column {
    property string title
    property string line
    spacing: AppTheme.spacingXs
    Label {
        objectName: "reportTitle"
        text: parent.title
        color: AppTheme.textPrimary
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontHeadline
        font.weight: Font.ExtraBold
    }
    Label {
        objectName: "periodLine"
        width: parent.width
        wrapMode: Text.WordWrap
        text: parent.line
        color: AppTheme.textSecondary
        font.family: AppTheme.bodyFont
        font.pixelSize: AppTheme.fontBody
    }
}
