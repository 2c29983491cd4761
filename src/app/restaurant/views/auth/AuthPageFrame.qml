import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The page layout shared by the sign-in, sign-up and password reset screens: the painted dark
// backdrop and, centred over it, a card with the welcome panel beside or above the form.
FocusScope {
    id: frame
    default property alias formContent: formInner.data
    // The window's width decides the welcome panel's sizes; the page's own width the layout.
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property var layout: RestaurantAuthRules.frame(width)
    readonly property bool split: layout.split

    // A tap outside an input removes the keyboard focus.
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => { frame.forceActiveFocus(); mouse.accepted = false }
    }

    Item {
        id: area
        anchors.fill: parent
        anchors.leftMargin: frame.layout.left
        anchors.topMargin: frame.layout.top
        anchors.rightMargin: frame.layout.right
        anchors.bottomMargin: frame.layout.bottom

        AuthBgPainter {
            anchors.fill: parent
            radius: AppTheme.radius5xl
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, card.height + 40)
            boundsBehavior: Flickable.DragAndOvershootBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Item {
                width: scroller.width
                height: scroller.contentHeight

                SoftShadow {
                    anchors.fill: card
                    anchors.margins: -spread
                    radius: AppTheme.radius7xl
                    blur: 24
                    offsetY: 10
                    color: Qt.rgba(0, 0, 0, 0.28)
                }

                Rectangle {
                    id: card
                    objectName: "authCard"
                    width: Math.min(950, parent.width - 2 * frame.layout.cardSide)
                    height: frame.split ? Math.max(formColumn.implicitHeight, panel.implicitHeight)
                                        : panel.implicitHeight + formColumn.implicitHeight
                    x: (parent.width - width) / 2
                    y: Math.max(20, (parent.height - height) / 2)
                    radius: AppTheme.radius7xl
                    color: Qt.rgba(0, 0, 0, 0.22)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.12)

                    RestaurantAuthImagePanel {
                        id: panel
                        objectName: "authPanel"
                        windowWidth: frame.windowWidth
                        x: 0
                        y: 0
                        width: frame.split ? card.width * 5 / 11 : card.width
                        height: frame.split ? card.height : implicitHeight
                    }

                    Item {
                        id: formColumn
                        objectName: "authForm"
                        readonly property real pad: frame.layout.formPadding
                        implicitHeight: formInner.implicitHeight + 2 * pad
                        x: frame.split ? panel.width : 0
                        y: frame.split ? (card.height - implicitHeight) / 2 : panel.height
                        width: frame.split ? card.width - panel.width : card.width
                        height: implicitHeight

                        ColumnLayout {
                            id: formInner
                            x: formColumn.pad
                            y: formColumn.pad
                            width: formColumn.width - 2 * formColumn.pad
                            spacing: 0
                        }
                    }
                }
            }
        }
    }
}
