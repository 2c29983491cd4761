import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The delivery block of the pricing card: "Delivery Platforms" with its count and one row per
// platform (badge, name, "DEFAULT", price stepper) over a RestaurantPlatformPrices model.
Column {
    id: block
    property var prices
    spacing: AppTheme.spacingMd

    RowLayout {
        width: parent.width
        Label { text: "Delivery Platforms"; font.bold: true; Layout.fillWidth: true }
        Rectangle {
            radius: 9; height: 20; width: countLabel.implicitWidth + 14; color: AppTheme.indigo50
            Label { id: countLabel; objectName: "platformCount"; anchors.centerIn: parent; text: block.prices ? block.prices.badgeText : ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.indigo700 }
        }
    }
    Repeater {
        model: block.prices
        delegate: Rectangle {
            id: platformRow
            required property int index
            required property string name
            required property bool isDefault
            required property string icon
            required property color tint
            required property string logoUrl
            required property real priceValue
            objectName: "platformRow"
            width: block.width
            height: 52
            radius: AppTheme.radiusMd
            border.color: AppTheme.divider
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingLg; anchors.rightMargin: AppTheme.spacingMd
                spacing: AppTheme.spacingMd
                Rectangle {
                    width: 24; height: 24; radius: AppTheme.radiusSm
                    color: Qt.rgba(platformRow.tint.r, platformRow.tint.g, platformRow.tint.b, 0.12)
                    Image {
                        id: logo
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        source: platformRow.logoUrl
                        visible: status === Image.Ready
                    }
                    StrokeIcon {
                        anchors.centerIn: parent
                        visible: !logo.visible
                        name: platformRow.icon === "scooter" ? "moped" : platformRow.icon === "fastfood" ? "fastFood" : "rider"
                        color: platformRow.tint
                        width: 16; height: 16
                    }
                }
                Label { Layout.fillWidth: true; text: platformRow.name; elide: Text.ElideRight }
                Rectangle {
                    visible: platformRow.isDefault
                    radius: AppTheme.radiusSm; height: 18; width: defaultLabel.implicitWidth + 10; color: AppTheme.green100
                    Label { id: defaultLabel; anchors.centerIn: parent; text: "DEFAULT"; font.pixelSize: AppTheme.fontTiny; font.bold: true; color: AppTheme.green700 }
                }
                MenuPriceStepper {
                    objectName: "platformStepper"
                    // Wide enough to say "Same as base" when it holds no price.
                    Layout.preferredWidth: 150
                    blankAtZero: true
                    value: platformRow.priceValue
                    onEdited: (v) => block.prices.setPrice(platformRow.index, v)
                }
            }
        }
    }
}
