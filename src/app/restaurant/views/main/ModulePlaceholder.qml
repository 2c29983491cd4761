import QtQuick
import QtQuick.Controls
import Quenmora

// Stands in for a module screen that is not built yet: names the screen.
Item {
    id: holder
    objectName: "modulePlaceholder"
    property string screenName
    implicitHeight: 240

    AppScreenWrapper.Card {
        anchors.centerIn: parent
        width: Math.min(holder.width - 24, 520)
        Column {
            width: parent.width
            spacing: 8
            Label {
                objectName: "placeholderName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: holder.screenName
                color: AppTheme.textPrimary
                font.family: AppTheme.titleFont
                font.pixelSize: 18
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
