import QtQuick
import QtQuick.Controls
import Quenmora

// A search box 38 high with a search icon; a clear button shows while it holds text.
TextField {
    id: box
    objectName: "reportSearch"
    implicitHeight: 38
    leftPadding: 34
    rightPadding: clear.visible ? 30 : 10
    topPadding: 0; bottomPadding: 0
    verticalAlignment: Text.AlignVCenter
    font.family: AppTheme.bodyFont
    font.pixelSize: AppTheme.fontBody
    selectByMouse: true
    background: Rectangle {
        radius: AppTheme.radiusLg
        color: AppTheme.surfaceSubtle
        border.width: 1
        border.color: box.activeFocus ? AppTheme.selection : AppTheme.divider
    }
    StrokeIcon {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 16; height: 16
        name: "search"
        color: AppTheme.textMuted
    }
    AbstractButton {
        id: clear
        objectName: "clearSearch"
        property bool wanted: false
        visible: wanted && box.text.length > 0
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spacingSm
        anchors.verticalCenter: parent.verticalCenter
        width: 22; height: 22
        onClicked: box.clear()
        contentItem: StrokeIcon { name: "close"; color: AppTheme.textMuted }
    }
    property alias clearButton: clear.wanted
}
