pragma Singleton
import QtQuick

// The one light theme: colours, type sizes, spacing and corner radii. Screens take every colour
// and font size from here, by role where one is named, else by its tone in the palette below.
QtObject {
    readonly property color primary: "#1A2A31"
    readonly property color accent: "#E5A93C"
    readonly property color pageBackground: "#F1F5F9"
    readonly property color selection: "#3A5463"
    readonly property color selectionHover: "#2C424D"
    readonly property string bodyFont: "Inter"
    readonly property string titleFont: "Manrope"
    readonly property string monoFont: "JetBrains Mono"
    // Courier Prime's code cut: the installed Courier Prime files all name themselves the regular
    // style, so asking for that family may draw its italic (or bold italic) face. The app's copy
    // of the cut, whose lines are as tall as their letters (utils/ReceiptFont.h).
    readonly property string receiptFont: "Courier Prime Slip"
    // Only a light theme exists: screens that pick a palette by brightness pick the light one.
    readonly property bool dark: false

    // Text and lines on light grounds, darkest first.
    readonly property color textPrimary: "#0F172A"
    readonly property color surfaceDark: "#1E293B"
    readonly property color textBody: "#334155"
    readonly property color textSubdued: "#475569"
    readonly property color textSecondary: "#64748B"
    readonly property color textMuted: "#94A3B8"
    readonly property color lineStrong: "#CBD5E1"
    readonly property color divider: "#E2E8F0"
    readonly property color lineFaint: "#EEF2F6"
    // Fills of chips, tracks and panels inside a card, and the card itself.
    readonly property color surfaceMuted: "#F1F5F9"
    readonly property color surfaceSubtle: "#F8FAFC"
    readonly property color cardFill: "#FFFFFF"
    readonly property color danger: "#DC2626"
    readonly property color badgeRed: red500

    // The paper of the receipt preview.
    readonly property color receiptInk: "#1F2937"
    readonly property color receiptInkStrong: "#374151"
    readonly property color receiptInkFaint: "#9CA3AF"

    // Light marks on the dark header of a screen.
    readonly property color onDarkWash: "#1AFFFFFF"
    readonly property color onDarkFill: "#22FFFFFF"
    readonly property color onDarkLine: "#55FFFFFF"

    readonly property color whatsApp: "#25D366"
    readonly property color iconTileFill: "#EEF2F7"
    // Off the palette, one screen each: the dashboard card's ground when its figures name none.
    readonly property color statCardFallback: "#EEEEEE"
    // The dashboard's four statistic cards: ground, gradient start and end, accent, text.
    readonly property color statLavenderBack: "#DDD6F4"
    readonly property color statLavenderStart: "#F4F1FD"
    readonly property color statLavenderEnd: "#EAE5FA"
    readonly property color statLavenderAccent: "#756E96"
    readonly property color statLavenderText: "#1E1B38"
    readonly property color statMintBack: "#CEEFDD"
    readonly property color statMintStart: "#EEFAF3"
    readonly property color statMintEnd: "#DCF4E7"
    readonly property color statMintAccent: "#4C7B62"
    readonly property color statMintText: "#103322"
    readonly property color statSkyBack: "#CDE5F6"
    readonly property color statSkyStart: "#EDF6FE"
    readonly property color statSkyEnd: "#DBEDFA"
    readonly property color statSkyAccent: "#5C7991"
    readonly property color statSkyText: "#142634"
    readonly property color statPeachBack: "#F9DFC9"
    readonly property color statPeachStart: "#FFF7F0"
    readonly property color statPeachEnd: "#FCECDD"
    readonly property color statPeachAccent: "#8C6D56"
    readonly property color statPeachText: "#352216"
    // The food marks of the short form, and the marks of the delivery platforms.
    readonly property color foodMarkVeg: "#4CAF50"
    readonly property color foodMarkNonVeg: "#F44336"
    readonly property color platformRed: "#E23744"
    readonly property color platformOrange: "#FC8019"
    readonly property color platformGreen: "#06C167"
    // Greys of the staff role chips.
    readonly property color grey500: "#9E9E9E"
    readonly property color grey700: "#616161"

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
    readonly property color authFieldError: red500
    readonly property color authFieldFocus: "#4A7285"
    readonly property color authNoticeIcon: emerald400
    readonly property color authBackdropStart: "#263C47"
    readonly property color authBackdropEnd: "#131F25"
    readonly property color authGlow: "#20333C"

    // The palette of status marks, chips and charts: each hue from its palest (50) to its
    // darkest; only the tones in use are named. Red's 600 is `danger`.
    readonly property color green50: "#F0FDF4"
    readonly property color green100: "#DCFCE7"
    readonly property color green200: "#BBF7D0"
    readonly property color green300: "#86EFAC"
    readonly property color green400: "#4ADE80"
    readonly property color green600: "#16A34A"
    readonly property color green700: "#15803D"
    readonly property color green800: "#166534"

    readonly property color emerald50: "#ECFDF5"
    readonly property color emerald100: "#D1FAE5"
    readonly property color emerald200: "#A7F3D0"
    readonly property color emerald400: "#34D399"
    readonly property color emerald500: "#10B981"
    readonly property color emerald600: "#059669"
    readonly property color emerald700: "#047857"
    readonly property color emerald800: "#065F46"
    readonly property color emerald900: "#064E3B"

    readonly property color teal50: "#F0FDFA"
    readonly property color teal600: "#0D9488"
    readonly property color teal700: "#0F766E"
    readonly property color cyan500: "#06B6D4"
    readonly property color cyan600: "#0891B2"

    readonly property color sky400: "#38BDF8"
    readonly property color sky500: "#0EA5E9"
    readonly property color sky600: "#0284C7"
    readonly property color sky700: "#0369A1"

    readonly property color blue50: "#EFF6FF"
    readonly property color blue100: "#DBEAFE"
    readonly property color blue200: "#BFDBFE"
    readonly property color blue300: "#93C5FD"
    readonly property color blue500: "#3B82F6"
    readonly property color blue600: "#2563EB"
    readonly property color blue700: "#1D4ED8"
    readonly property color blue900: "#1E3A8A"
    readonly property color blue950: "#172554"

    readonly property color indigo50: "#EEF2FF"
    readonly property color indigo100: "#E0E7FF"
    readonly property color indigo500: "#6366F1"
    readonly property color indigo600: "#4F46E5"
    readonly property color indigo700: "#4338CA"
    readonly property color indigo800: "#3730A3"
    readonly property color indigo900: "#312E81"

    readonly property color violet50: "#F5F3FF"
    readonly property color violet100: "#EDE9FE"
    readonly property color violet200: "#DDD6FE"
    readonly property color violet400: "#A78BFA"
    readonly property color violet500: "#8B5CF6"
    readonly property color violet600: "#7C3AED"
    readonly property color violet700: "#6D28D9"
    readonly property color violet800: "#5B21B6"
    readonly property color violet950: "#2E1065"

    readonly property color amber50: "#FFFBEB"
    readonly property color amber100: "#FEF3C7"
    readonly property color amber200: "#FDE68A"
    readonly property color amber300: "#FCD34D"
    readonly property color amber400: "#FBBF24"
    readonly property color amber500: "#F59E0B"
    readonly property color amber600: "#D97706"
    readonly property color amber700: "#B45309"
    readonly property color amber800: "#92400E"
    readonly property color amber900: "#78350F"
    readonly property color yellow500: "#EAB308"
    readonly property color yellow600: "#CA8A04"

    readonly property color orange50: "#FFF7ED"
    readonly property color orange400: "#FB923C"
    readonly property color orange500: "#F97316"
    readonly property color orange600: "#EA580C"
    readonly property color orange700: "#C2410C"
    readonly property color orange800: "#9A3412"

    readonly property color red50: "#FEF2F2"
    readonly property color red100: "#FEE2E2"
    readonly property color red200: "#FECACA"
    readonly property color red300: "#FCA5A5"
    readonly property color red500: "#EF4444"
    readonly property color red700: "#B91C1C"
    readonly property color red800: "#991B1B"

    readonly property color rose50: "#FFF1F2"
    readonly property color rose100: "#FFE4E6"
    readonly property color rose200: "#FECDD3"
    readonly property color rose400: "#FB7185"
    readonly property color rose600: "#E11D48"
    readonly property color rose700: "#BE123C"
    readonly property color pink500: "#EC4899"
    readonly property color pink600: "#DB2777"
    readonly property color purple600: "#9333EA"

    // Type sizes in pixels, smallest first.
    readonly property int fontMicro: 9
    readonly property int fontTiny: 10
    readonly property int fontCaption: 11
    readonly property int fontSmall: 12
    readonly property int fontBody: 13
    readonly property int fontBodyLarge: 14
    readonly property int fontSubheading: 15
    readonly property int fontHeadingSmall: 16
    readonly property int fontHeading: 17
    readonly property int fontTitle: 18
    readonly property int fontTitleLarge: 20
    readonly property int fontHeadline: 22
    readonly property int fontFigureSmall: 24
    readonly property int fontFigure: 26
    readonly property int fontDisplaySmall: 28
    readonly property int fontDisplay: 36
    readonly property int fontDisplayLarge: 40
    readonly property int fontDisplayHuge: 44
    // Off the scale, one screen each.
    readonly property int fontReportCardValue: 19
    readonly property int fontRolesTitle: 21

    // Gaps, margins and padding in pixels, on a two-pixel step.
    readonly property int spacing2xs: 2
    readonly property int spacingXs: 4
    readonly property int spacingSm: 6
    readonly property int spacingMd: 8
    readonly property int spacingLg: 10
    readonly property int spacingXl: 12
    readonly property int spacing2xl: 14
    readonly property int spacing3xl: 16
    readonly property int spacing4xl: 18
    readonly property int spacing5xl: 20
    readonly property int spacing6xl: 22
    readonly property int spacing7xl: 24
    // The strip above the window's bottom edge where the banners show (a one-line banner 24
    // above the edge): a sheet standing on the edge keeps its buttons above it.
    readonly property int bannerClearance: 72

    // Corner radii in pixels, on the same step. A circle's or a pill's radius is half its size
    // and stays with it.
    readonly property int radius2xs: 2
    readonly property int radiusXs: 4
    readonly property int radiusSm: 6
    readonly property int radiusMd: 8
    readonly property int radiusLg: 10
    readonly property int radiusXl: 12
    readonly property int radius2xl: 14
    readonly property int radius3xl: 16
    readonly property int radius4xl: 18
    readonly property int radius5xl: 20
    readonly property int radius6xl: 22
    readonly property int radius7xl: 24
}
