import QtQuick
import QtQuick.Controls.Material

// App's entry screen, loaded by the desktop host.
Rectangle {
    id: root
    color: AppTheme.pageBackground

    Label {
        anchors.centerIn: parent
        text: "Quenmora"
        font.family: AppTheme.titleFont
        font.pixelSize: 32
        font.weight: Font.Bold
        color: AppTheme.primary
    }
}
