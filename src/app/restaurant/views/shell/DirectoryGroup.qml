import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One titled group of the module directory: its title above a rounded card of entries.
ColumnLayout {
    id: groupRoot
    property var group: ({ title: "", entries: [] })
    spacing: AppTheme.spacingMd
    visible: groupRoot.group !== undefined && groupRoot.group.entries.length > 0

    Label {
        text: groupRoot.group.title
        color: AppTheme.textSecondary
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.ExtraBold
        font.letterSpacing: 1.2
        Layout.leftMargin: AppTheme.spacingXs
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: entries.implicitHeight
        radius: AppTheme.radius4xl
        color: "white"
        border.color: AppTheme.divider
        Column {
            id: entries
            width: parent.width
            Repeater {
                model: groupRoot.group.entries
                delegate: DirectoryEntry {
                    required property var modelData
                    required property int index
                    width: entries.width
                    entry: modelData
                    isLast: index === groupRoot.group.entries.length - 1
                }
            }
        }
    }
}
