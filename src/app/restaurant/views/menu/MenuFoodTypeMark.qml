import QtQuick
import Quenmora

// The food-type mark: a square outline with a dot, both in the food type's colour.
Rectangle {
    property color markColor: AppTheme.green600
    width: 14; height: 14
    radius: AppTheme.radius2xs
    color: "transparent"
    border.width: 1.5
    border.color: markColor
    Rectangle {
        anchors.centerIn: parent
        width: 6; height: 6; radius: 3
        color: parent.markColor
    }
}
