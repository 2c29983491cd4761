import QtQuick
import QtQuick.Controls
import Quenmora

// The frame of a report screen: as high as the shell's viewport, one list that scrolls the
// report's header (title, cards, filter bar) away and creates only the rows in view. Each row
// is the report's wide or narrow component; the loaded row finds its fields in parent.row.
// While the figures are not the period's own (loading, or the load failed) the list holds no
// rows and says so where they stand; the report's header hides its own figure cards.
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
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // No row is current, so that no row takes the keyboard from the header's search box
        // when the rows change.
        currentIndex: -1
        keyNavigationEnabled: false
        onCountChanged: currentIndex = -1
        // A load that starts or ends takes the figure cards out of the header or puts them back:
        // a view at its top stays there instead of moving by their height.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY + 1
        onOriginYChanged: if (atTop) contentY = originY
        model: page.report && page.report.showsFigures ? page.report.rows : null
        header: page.header
        // The report's own footer (totals, empty state) only under its figures.
        footer: Column {
            width: ListView.view ? ListView.view.width : 0
            ReportLoadBox { width: parent.width; report: page.report }
            ReportEmptyState {
                objectName: "noRowsState"
                visible: !!page.report && page.report.showsFigures && page.report.noRowsText !== ""
                width: parent.width
                icon: "receipt"
                title: page.report ? page.report.noRowsText : ""
            }
            Loader {
                width: parent.width
                active: !page.report || page.report.showsFigures
                sourceComponent: page.footer
            }
            Item { width: 1; height: page.report && !page.report.showsFigures ? 20 : 0 }
        }
        delegate: Loader {
            required property var row
            required property int index
            width: ListView.view.width
            sourceComponent: page.wide ? page.wideRow : page.narrowRow
        }
        ScrollBar.vertical: MarginScrollBar { view: list }
    }
}
