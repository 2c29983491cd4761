import QtQuick
import QtQuick.Controls
import Quenmora

// The frame of a report screen: as high as the shell's viewport, one list that scrolls the
// report's header (title, cards, filter bar) away and creates only the rows in view. Each row
// is the report's wide or narrow component; the loaded row finds its fields in parent.row.
Item {
    id: page
    property real viewportHeight: 0
    property QtObject report
    property bool wide: true
    property Component header
    property Component wideRow
    property Component narrowRow
    property Component footer: Component { Item { height: 20 } }
    property alias list: list
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    Binding {
        target: page.report
        when: page.report !== undefined && page.report !== null
        property: "availableWidth"
        value: list.width
    }
    // The first load, once the screen is built.
    Component.onCompleted: if (page.report) Qt.callLater(page.report.loadReport)

    ListView {
        id: list
        objectName: "reportList"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // No row is current, so that no row takes the keyboard from the header's search box
        // when the rows change.
        currentIndex: -1
        keyNavigationEnabled: false
        onCountChanged: currentIndex = -1
        model: page.report ? page.report.rows : null
        header: page.header
        footer: page.footer
        delegate: Loader {
            required property var row
            required property int index
            width: ListView.view.width
            sourceComponent: page.wide ? page.wideRow : page.narrowRow
        }
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    }
}
