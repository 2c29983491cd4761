import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quenmora

// A button of the administration screens: its text exactly as written, an optional stroke
// icon, and a spinner in the icon's place while busy (a busy button takes no taps).
// kind: "filled" (accent ground), "outlined", "danger" (red on light red) or "plain".
AbstractButton {
    id: button
    property string iconName
    property string kind: "outlined"
    property bool busy: false
    property bool active: true
    property color accent: AppTheme.selection
    property string toolTipText
    property color foreground: kind === "filled" ? "white"
                                        : kind === "danger" ? AppTheme.danger
                                        : kind === "plain" ? AppTheme.textSecondary : accent
    enabled: active && !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitHeight: 38
    implicitWidth: Math.max(implicitHeight, row.implicitWidth + (text.length > 0 ? 26 : 14))
    opacity: enabled || busy ? 1 : 0.5
    font.family: AppTheme.bodyFont
    font.capitalization: Font.MixedCase

    background: Rectangle {
        radius: AppTheme.radiusLg
        color: button.kind === "filled" ? (button.hovered ? Qt.darker(button.accent, 1.12) : button.accent)
               : button.kind === "danger" ? (button.hovered ? AppTheme.red100 : AppTheme.red50)
               : button.hovered ? Qt.rgba(0, 0, 0, 0.04) : (button.kind === "plain" ? "transparent" : "white")
        border.width: button.kind === "plain" || button.kind === "filled" ? 0 : 1
        border.color: button.kind === "danger" ? AppTheme.red300 : AppTheme.divider
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            BusyIndicator {
                objectName: "buttonBusy"
                visible: button.busy
                running: visible
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
                Material.accent: button.foreground
            }
            StrokeIcon {
                visible: !button.busy && button.iconName.length > 0
                name: button.iconName
                color: button.foreground
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                visible: button.text.length > 0
                text: button.text
                color: button.foreground
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    ToolTip.visible: hovered && toolTipText.length > 0
    ToolTip.text: toolTipText
    ToolTip.delay: 400
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
