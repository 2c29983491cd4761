import QtQuick
import QtQuick.Controls
import Quenmora

// One dish of the grid: picture, name, description, price and "Add" or the stepper. A tap
// elsewhere opens the customisation sheet.
Rectangle {
    id: tile
    required property int index
    required property string name
    required property string descriptionText
    required property string priceText
    required property url pictureSource
    required property bool isNetworkPicture
    required property string placeholderIcon
    required property bool outOfStock
    required property color markColor
    required property bool markIsDot
    required property int quantity
    required property bool inCart
    required property bool canDecrease
    signal openRequested()
    signal addRequested()
    signal increaseRequested()
    signal decreaseRequested()

    // A tile the grid keeps for reuse is none of its tiles meanwhile.
    property bool pooled: false
    GridView.onPooled: pooled = true
    GridView.onReused: pooled = false
    objectName: pooled ? "" : "posTile_" + index
    radius: AppTheme.radius2xl
    color: "white"
    border.width: inCart ? 2 : 1
    border.color: inCart ? AppTheme.selection : AppTheme.divider

    MouseArea { objectName: "tileArea"; anchors.fill: parent; onClicked: tile.openRequested() }

    Rectangle {
        id: pictureFrame
        x: 8; y: 8
        width: parent.width - 16
        height: 94
        radius: AppTheme.radiusLg
        color: AppTheme.surfaceMuted
        clip: true
        Image {
            id: picture
            anchors.centerIn: parent
            width: parent.width * 1.06
            height: parent.height * 1.06
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: tile.pictureSource
            visible: status === Image.Ready
        }
        // The parts a tile seldom shows are made only while it shows them (the spinner while a
        // picture loads, the badge, the stepper), and its texts that set their whole font are
        // plain texts: a grid fills with a screen of tiles at once.
        Loader {
            anchors.centerIn: parent
            active: tile.isNetworkPicture && picture.status === Image.Loading
            sourceComponent: BusyIndicator { width: 18; height: 18; running: true }
        }
        StrokeIcon {
            anchors.centerIn: parent
            visible: picture.status !== Image.Ready && picture.status !== Image.Loading
            width: 28; height: 28
            name: tile.placeholderIcon
            color: AppTheme.textMuted
        }
        Loader {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: AppTheme.spacingSm
            active: tile.outOfStock
            sourceComponent: Rectangle {
                objectName: "outOfStockBadge"
                width: stockLabel.implicitWidth + 12
                height: 20
                radius: AppTheme.radiusSm
                color: AppTheme.red500
                Label {
                    id: stockLabel
                    anchors.centerIn: parent
                    text: "Out of stock"
                    font.pixelSize: AppTheme.fontTiny
                    font.weight: Font.Bold
                    color: "white"
                }
            }
        }
    }

    Row {
        id: nameRow
        anchors.top: pictureFrame.bottom
        anchors.topMargin: AppTheme.spacingMd
        x: 10
        width: parent.width - 20
        spacing: AppTheme.spacingSm
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 14; height: 14
            color: "transparent"
            border.width: 1.5
            border.color: tile.markColor
            radius: AppTheme.radius2xs
            Rectangle {
                anchors.centerIn: parent
                width: 6; height: 6
                radius: tile.markIsDot ? 3 : 0
                color: tile.markColor
            }
        }
        Text {
            width: nameRow.width - 20
            text: tile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Bold
            color: AppTheme.textPrimary
        }
    }
    Text {
        anchors.top: nameRow.bottom
        anchors.topMargin: AppTheme.spacingXs
        x: 10
        width: parent.width - 20
        text: tile.descriptionText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.family: AppTheme.bodyFont
        font.pixelSize: AppTheme.fontCaption
        color: AppTheme.textSecondary
    }

    Item {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spacingMd
        x: 10
        width: parent.width - 20
        height: 30
        Text {
            objectName: "priceText"
            anchors.verticalCenter: parent.verticalCenter
            text: tile.priceText
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
        PosButton {
            objectName: "addButton"
            visible: tile.quantity === 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 30
            text: "Add"
            iconName: "plus"
            onClicked: tile.addRequested()
        }
        Loader {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            active: tile.quantity > 0
            sourceComponent: Row {
                objectName: "stepper"
                spacing: AppTheme.spacingXs
                PosButton {
                    objectName: "minusButton"
                    implicitWidth: 30; implicitHeight: 30
                    iconName: "minus"
                    enabled: tile.canDecrease
                    onClicked: tile.decreaseRequested()
                }
                Label {
                    objectName: "quantityText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.quantity
                    font.weight: Font.Bold
                }
                PosButton {
                    objectName: "plusButton"
                    implicitWidth: 30; implicitHeight: 30
                    iconName: "plus"
                    filled: true
                    onClicked: tile.increaseRequested()
                }
            }
        }
    }
}
