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
    // Courier Prime's code cut: the installed Courier Prime files all name themselves the regular
    // style, so asking for that family may draw its italic (or bold italic) face. The app's copy
    // of the cut, whose lines are as tall as their letters (utils/ReceiptFont.h).
    readonly property string receiptFont: "Courier Prime Slip"
    // Only a light theme exists: screens that pick a palette by brightness pick the light one.
    readonly property bool dark: false

    // Text and lines on light grounds.
    readonly property color textPrimary: "#0F172A"
    readonly property color textSecondary: "#64748B"
    readonly property color textMuted: "#94A3B8"
    readonly property color divider: "#E2E8F0"
    readonly property color cardFill: "#FFFFFF"
    readonly property color danger: "#DC2626"
    readonly property color badgeRed: "#EF4444"

    // The shell.
    readonly property color sidebarTop: "#1A2A31"
    readonly property color sidebarBottom: "#22343D"
    readonly property color sidebarText: "#CBD5E1"
    readonly property color sidebarHover: "#2C424D"
    readonly property color sidebarSelected: "#33302A"
    readonly property color shellGradientStart: "#E8EEF5"
    readonly property color shellGradientMiddle: "#F3EEE6"
    readonly property color shellGradientEnd: "#E6EEF0"

    // The sign-in pages.
    readonly property color authPanelStart: "#3A5463"
    readonly property color authPanelEnd: "#1A2A31"
    readonly property color authButtonStart: "#4A7285"
    readonly property color authButtonEnd: "#335363"
    readonly property color authLink: "#7FA7B8"
    readonly property color authBrand: "#E5A93C"
    readonly property color authFieldError: "#EF4444"
    readonly property color authFieldFocus: "#4A7285"
    readonly property color authNoticeIcon: "#34D399"
}
