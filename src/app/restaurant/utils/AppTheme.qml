pragma Singleton
import QtQuick

// Colours and fonts of the one light theme.
QtObject {
    readonly property color primary: "#1A2A31"
    readonly property color accent: "#E5A93C"
    readonly property color pageBackground: "#F1F5F9"
    readonly property color selection: "#3A5463"
    readonly property string bodyFont: "Inter"
    readonly property string titleFont: "Manrope"
    readonly property string monoFont: "JetBrains Mono"
    readonly property string receiptFont: "Courier Prime"
}
