import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One cart line: mark, name, total; portion and unit price; note chip, stepper and delete.
Rectangle {
    id: line
    required property int index
    required property string name
    required property color markColor
    required property string lineTotalText
    required property string portionText
    required property string eachText
    required property string note
    required property bool hasNote
    required property int quantity
    required property bool canDecrease
    signal noteRequested()
    signal decreaseRequested()
    signal increaseRequested()
    signal removeRequested()

    objectName: "cartLine_" + index
    // Two rows of text beside the stepper and the delete button, so that five lines show at
    // 1440x900 with the bill under them.
    implicitHeight: Math.max(texts.implicitHeight, 24) + 8
    radius: AppTheme.radiusMd
    color: AppTheme.surfaceSubtle
    border.color: AppTheme.divider

    RowLayout {
        x: 6; y: 4
        width: parent.width - 12
        height: parent.height - 8
        spacing: AppTheme.spacingXs
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: AppTheme.spacing2xs
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                Rectangle {
                    objectName: "lineMark"
                    // A size of its own: the layout would otherwise take the size it last gave
                    // it, 0 while the cart was hidden.
                    implicitWidth: 13; implicitHeight: 13
                    Layout.preferredWidth: 13; Layout.preferredHeight: 13
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: AppTheme.spacing2xs
                    radius: 3
                    color: "transparent"
                    border.width: 1.5
                    border.color: line.markColor
                    Rectangle { anchors.centerIn: parent; width: 5; height: 5; radius: 2.5; color: line.markColor }
                }
                Label {
                    objectName: "lineName"
                    Layout.fillWidth: true
                    text: line.name
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                }
                Label { objectName: "lineTotal"; Layout.alignment: Qt.AlignTop; text: line.lineTotalText; font.weight: Font.ExtraBold }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                Label {
                    objectName: "linePortion"
                    visible: line.portionText !== ""
                    // Whole pixels: a width rounded down below the text would cut a portion that fits.
                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.maximumWidth: Layout.preferredWidth
                    text: line.portionText
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.selection
                }
                Label { objectName: "lineEach"; text: line.eachText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                PosButton {
                    objectName: "noteChip"
                    // A long note is cut with an ellipsis inside its chip.
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.min(150, implicitWidth)
                    implicitHeight: 18
                    fontSize: AppTheme.fontTiny
                    iconSize: 12
                    sidePadding: 7
                    iconName: "note"
                    text: line.hasNote ? line.note : "Note"
                    onClicked: line.noteRequested()
                }
                Item { Layout.fillWidth: true }
            }
        }
        PosButton { objectName: "lineMinus"; implicitWidth: 25; implicitHeight: 25; iconName: "minus"; enabled: line.canDecrease; onClicked: line.decreaseRequested() }
        Label { objectName: "lineQuantity"; Layout.preferredWidth: 20; horizontalAlignment: Text.AlignHCenter; text: line.quantity; font.weight: Font.Bold }
        PosButton { objectName: "linePlus"; implicitWidth: 25; implicitHeight: 25; iconName: "plus"; onClicked: line.increaseRequested() }
        PosButton { objectName: "lineDelete"; implicitWidth: 25; implicitHeight: 25; iconName: "trash"; tint: AppTheme.danger; onClicked: line.removeRequested() }
    }
}
