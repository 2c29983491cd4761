import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The welcome panel of the sign-in pages: a dark gradient with two faint discs, the portal's
// title, the logo tile and three feature lines. Its sizes follow the window's width.
Item {
    id: panel
    property real windowWidth: 1024
    readonly property var sizes: RestaurantAuthRules.panel(windowWidth)
    implicitHeight: content.implicitHeight + 2 * sizes.padding

    SoftShadow {
        anchors.fill: box
        anchors.margins: -spread
        radius: AppTheme.radius7xl
        blur: 16
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    GradientBox {
        id: box
        anchors.fill: parent
        radius: AppTheme.radius7xl
        startColor: AppTheme.authPanelStart
        endColor: AppTheme.authPanelEnd
        discs: true
    }

    ColumnLayout {
        id: content
        x: panel.sizes.padding
        width: panel.width - 2 * panel.sizes.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Item { Layout.preferredHeight: panel.sizes.topGap }
        Label {
            text: "WELCOME"
            color: "white"
            font.family: AppTheme.titleFont
            font.pixelSize: panel.sizes.welcomeSize
            font.weight: Font.ExtraBold
            font.letterSpacing: 4
        }
        Label {
            Layout.topMargin: AppTheme.spacing2xs
            text: "TO RESTAURANT PORTAL"
            color: AppTheme.authBrand
            font.family: AppTheme.titleFont
            font.pixelSize: Math.round(panel.sizes.portalSize)
            font.weight: Font.Bold
            font.letterSpacing: 2
        }
        Label {
            Layout.topMargin: AppTheme.spacingLg
            Layout.fillWidth: true
            text: "Cloud Kitchen, Table POS & Automated Dining Management System."
            color: Qt.rgba(1, 1, 1, 0.78)
            wrapMode: Text.Wrap
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBody
        }
        Rectangle {
            objectName: "logoTile"
            Layout.topMargin: AppTheme.spacing6xl
            Layout.preferredWidth: panel.sizes.logoTile
            Layout.preferredHeight: panel.sizes.logoTile
            radius: AppTheme.radius7xl
            color: Qt.rgba(1, 1, 1, 0.10)
            border.color: Qt.rgba(1, 1, 1, 0.18)
            Image {
                id: logo
                anchors.centerIn: parent
                width: panel.sizes.logoImage
                height: panel.sizes.logoImage
                source: "qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
                sourceSize: Qt.size(width, height)
            }
            StrokeIcon {
                anchors.centerIn: parent
                visible: logo.status === Image.Error
                width: panel.sizes.fallbackIcon
                height: width
                name: "cutlery"
                color: "white"
            }
        }
        ColumnLayout {
            Layout.topMargin: AppTheme.spacing7xl
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
            Repeater {
                model: [
                    { icon: "table", text: "Live Table & KOT Dispatch" },
                    { icon: "receipt", text: "Fast Billing & GST Invoicing" },
                    { icon: "chat", text: "Automated WhatsApp Digital Bills" }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingXl
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        radius: 16
                        color: Qt.rgba(1, 1, 1, 0.10)
                        StrokeIcon {
                            anchors.centerIn: parent
                            width: 17; height: 17
                            name: modelData.icon
                            color: AppTheme.authLink
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.text
                        color: "white"
                        wrapMode: Text.Wrap
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontBodyLarge
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
