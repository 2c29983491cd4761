import QtQuick
import QtQuick.Controls
import Quenmora

// Stands in for a module screen that is not built yet: shows the screen's title.
Item {
    id: holder
    objectName: "modulePlaceholder"
    // The screen it stands in for (its type name) and the title its users know it by.
    property string screenName
    property string screenTitle
    implicitHeight: 240

    AppScreenWrapper.Card {
        anchors.centerIn: parent
        width: Math.min(holder.width - 24, 520)
        Column {
            width: parent.width
            spacing: AppTheme.spacingMd
            Label {
                objectName: "placeholderName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: holder.screenTitle
                color: AppTheme.textPrimary
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.ExtraBold
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "This screen is not available yet."
                color: AppTheme.textSecondary
                font.family: AppTheme.bodyFont
            }
        }
    }
}
