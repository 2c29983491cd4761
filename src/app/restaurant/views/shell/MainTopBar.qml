import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The main screen's top bar: the logo button, the restaurant's name and the branch chip, and
// the three counter buttons of today's orders, reservations and waiter calls.
Rectangle {
    id: bar
    objectName: "mainTopBar"
    readonly property var model: RestaurantShellModel
    signal branchChipTapped()
    implicitHeight: 62
    radius: AppTheme.radius4xl
    color: "white"
    border.color: AppTheme.divider

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacing2xl
        spacing: AppTheme.spacingXl

        // The logo: a picture, the picked local picture, or the letter tile.
        AbstractButton {
            id: logo
            objectName: "headerLogo"
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            onClicked: bar.model.openBranchManagementFromLogo()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                objectName: "headerLogoTile"
                radius: AppTheme.radiusLg
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.textSubdued }
                    GradientStop { position: 1; color: AppTheme.surfaceDark }
                }
                Label {
                    objectName: "headerLetter"
                    anchors.centerIn: parent
                    visible: picture.status !== RoundedPicture.Ready
                    text: bar.model.headerLetter
                    color: "white"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeadingSmall
                    font.weight: Font.ExtraBold
                }
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusLg
                    visible: picture.status === RoundedPicture.Loading
                    color: AppTheme.surfaceMuted
                    BusyIndicator { anchors.centerIn: parent; width: 20; height: 20; running: parent.visible }
                }
                RoundedPicture {
                    id: picture
                    objectName: "headerPicture"
                    anchors.fill: parent
                    radius: AppTheme.radiusLg
                    source: bar.model.headerPicture
                    visible: status === RoundedPicture.Ready
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            Label {
                objectName: "restaurantNameLine"
                Layout.fillWidth: true
                text: bar.model.restaurantNameLine
                elide: Text.ElideRight
                color: AppTheme.textPrimary
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontHeadingSmall
                font.weight: Font.ExtraBold
            }
            AbstractButton {
                id: chip
                objectName: "branchChip"
                // As wide as its name needs, and no wider than the column (whose own width must
                // not be read here: the column would keep the width it had when first laid out).
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                Layout.alignment: Qt.AlignLeft
                implicitHeight: 22
                implicitWidth: chipName.naturalWidth + 48
                onClicked: bar.branchChipTapped()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle { radius: 11; color: AppTheme.surfaceMuted; border.color: AppTheme.divider }
                // The name is cut so that the arrow always stays inside the chip.
                contentItem: Item {
                    StrokeIcon {
                        x: 7
                        anchors.verticalCenter: parent.verticalCenter
                        width: 13; height: 13
                        name: "shop"
                        color: AppTheme.selection
                    }
                    FittedLabel {
                        id: chipName
                        objectName: "branchChipName"
                        x: 24
                        maximumWidth: parent.width - 48
                        anchors.verticalCenter: parent.verticalCenter
                        text: bar.model.currentBranchName
                        color: AppTheme.selection
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontSmall
                        font.weight: Font.Bold
                    }
                    StrokeIcon {
                        objectName: "branchChipArrow"
                        anchors.right: parent.right
                        anchors.rightMargin: 7
                        anchors.verticalCenter: parent.verticalCenter
                        width: 13; height: 13
                        name: "chevronDown"
                        color: AppTheme.selection
                    }
                }
            }
        }

        Repeater {
            model: bar.model.counters
            delegate: AbstractButton {
                required property var modelData
                required property int index
                objectName: "counter" + index
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                Layout.leftMargin: index === 0 ? 0 : 2
                hoverEnabled: true
                onClicked: bar.model.openCounter(index)
                ToolTip.visible: hovered
                ToolTip.delay: 300
                ToolTip.text: modelData.tooltip
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: AppTheme.radiusLg
                    color: parent.hovered ? AppTheme.surfaceMuted : AppTheme.surfaceSubtle
                    border.color: AppTheme.divider
                }
                contentItem: Item {
                    Image {
                        id: counterImage
                        anchors.centerIn: parent
                        width: 22; height: 22
                        source: modelData.asset
                        fillMode: Image.PreserveAspectFit
                        sourceSize: Qt.size(22, 22)
                    }
                    StrokeIcon {
                        anchors.centerIn: parent
                        visible: counterImage.status === Image.Error
                        width: 20; height: 20
                        name: "bell"
                        color: AppTheme.selection
                    }
                }
                Rectangle {
                    objectName: "counterBadge"
                    visible: modelData.badge.length > 0
                    x: parent.width - width + 4
                    y: -4
                    height: 17
                    width: Math.max(17, badgeText.implicitWidth + 8)
                    radius: 8.5
                    color: AppTheme.badgeRed
                    Label {
                        id: badgeText
                        anchors.centerIn: parent
                        text: modelData.badge
                        color: "white"
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontTiny
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}
