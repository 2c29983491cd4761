import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Sort Categories": every category in the controller's order; a row pressed anywhere is dragged
// at once and dropped into a slot between rows. Each drop moves the category at once. A list
// longer than the dialog shows its scroll bar, and a row dragged to an edge scrolls the list.
Dialog {
    id: dialog
    objectName: "sortDialog"
    PopupStack.member: true
    anchors.centerIn: Overlay.overlay
    height: Math.min(520, (parent ? parent.height : 600) - 32)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    readonly property alias rows: sortList

    RestaurantCategorySortModel { id: sortModel }

    header: RowLayout {
        Label { Layout.fillWidth: true; Layout.margins: AppTheme.spacing3xl; text: "Sort Categories"; font.pixelSize: AppTheme.fontTitle; font.bold: true }
        ToolButton { text: "✕"; onClicked: dialog.close() }
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: AppTheme.spacingLg
        Label {
            objectName: "sortHint"
            Layout.fillWidth: true
            text: sortModel.hintText
            wrapMode: Text.Wrap
            color: AppTheme.textSecondary
        }
        ListView {
            id: sortList
            objectName: "sortList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sortModel
            interactive: dragArea.dragging < 0
            boundsBehavior: Flickable.StopAtBounds
            readonly property int rowHeight: 46
            readonly property bool scrolls: contentHeight > height
            ScrollBar.vertical: ScrollBar {
                id: sortScroll
                objectName: "sortScrollBar"
                z: 2
                policy: sortList.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            // The slot (0 to count) under a y position of the list's content.
            function slotAt(contentY) { return Math.max(0, Math.min(count, Math.round(contentY / rowHeight))) }
            delegate: Rectangle {
                id: sortRow
                required property int index
                required property string positionText
                required property string name
                required property string badgeText
                width: ListView.view.width - (sortList.scrolls ? sortScroll.width : 0)
                height: sortList.rowHeight
                color: dragArea.dragging === index ? AppTheme.indigo50 : "transparent"
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacingMd; anchors.rightMargin: AppTheme.spacingMd
                    spacing: AppTheme.spacingLg
                    StrokeIcon { name: "menu"; color: AppTheme.textMuted; width: 16; height: 16 }
                    Label { text: sortRow.positionText; color: AppTheme.textSecondary; Layout.preferredWidth: 28 }
                    Label { Layout.fillWidth: true; text: sortRow.name; elide: Text.ElideRight; font.bold: true }
                    Rectangle {
                        radius: 9; height: 20; width: badge.implicitWidth + 14; color: AppTheme.surfaceMuted
                        Label { id: badge; anchors.centerIn: parent; text: sortRow.badgeText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
            }
            Rectangle {
                objectName: "dropMarker"
                visible: dragArea.dragging >= 0
                width: sortList.width
                height: 2
                color: AppTheme.selection
                y: dragArea.slot * sortList.rowHeight - sortList.contentY - 1
            }
            MouseArea {
                id: dragArea
                anchors.fill: parent
                // The scroll bar takes its own presses.
                anchors.rightMargin: sortList.scrolls ? sortScroll.width : 0
                cursorShape: dragging >= 0 ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                property int dragging: -1
                property int slot: 0
                onPressed: (mouse) => {
                    const row = sortList.indexAt(mouse.x, mouse.y + sortList.contentY)
                    dragging = row
                    slot = row
                }
                onPositionChanged: (mouse) => {
                    if (dragging < 0)
                        return
                    // Near an edge the list moves on, so that every slot can be reached.
                    const room = Math.max(0, sortList.contentHeight - sortList.height)
                    if (mouse.y > sortList.height - sortList.rowHeight / 2)
                        sortList.contentY = Math.min(room, sortList.contentY + sortList.rowHeight / 4)
                    else if (mouse.y < sortList.rowHeight / 2)
                        sortList.contentY = Math.max(0, sortList.contentY - sortList.rowHeight / 4)
                    slot = sortList.slotAt(mouse.y + sortList.contentY)
                }
                onReleased: {
                    if (dragging >= 0)
                        sortModel.move(dragging, slot)
                    dragging = -1
                }
                onCanceled: dragging = -1
            }
        }
    }
    footer: DialogButtonBox {
        MixedCaseButton { objectName: "sortDone"; text: "Done"; highlighted: true; onClicked: dialog.close() }
    }
}
