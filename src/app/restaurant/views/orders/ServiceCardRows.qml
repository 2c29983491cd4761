import QtQuick
import QtQuick.Controls
import Quenmora

// A virtual grid of cards of differing heights: one list row per row of cards, each row as high
// as its highest card, created only while in view. The cards come from a view model with
// rowData(i), count and revision; `card` is built with the properties `index` and `cardData`.
// Pulling the list down past the threshold starts the main screen's refresh of its kind.
ListView {
    id: rows
    property QtObject source
    property int columns: 1
    property real gap: 14
    property Component card
    property int refreshKind: RestaurantMainRouter.None
    property bool refreshing: false
    // The width the header and the cards take: the whole list (its scroll bar keeps to the margin
    // beside it).
    readonly property real usableWidth: width
    readonly property real cardWidth: (usableWidth - gap * (columns - 1)) / columns

    clip: true
    spacing: gap
    currentIndex: -1
    keyNavigationEnabled: false
    reuseItems: false
    boundsBehavior: refreshKind !== RestaurantMainRouter.None ? Flickable.DragAndOvershootBounds
                                                              : Flickable.StopAtBounds
    // The rows are added and taken away as the cards change, never a new model: a new model makes
    // its first row current, which takes the keys from a search field in the header.
    readonly property int rowCount: source ? Math.ceil(source.count / Math.max(1, columns)) : 0
    model: ListModel { id: rowList }
    function followRowCount() {
        if (rowList.count > rowCount)
            rowList.remove(rowCount, rowList.count - rowCount)
        while (rowList.count < rowCount)
            rowList.append({ row: rowList.count })
    }
    onRowCountChanged: followRowCount()
    Component.onCompleted: followRowCount()
    delegate: Row {
        id: cardRow
        required property int index
        spacing: rows.gap
        Repeater {
            model: rows.columns
            delegate: Loader {
                required property int index
                readonly property int cardIndex: cardRow.index * rows.columns + index
                width: rows.cardWidth
                // A row on its way out has the index -1: its cards go at once.
                active: rows.source !== null && cardIndex >= 0 && cardIndex < rows.source.count
                sourceComponent: rows.card
                onLoaded: {
                    item.index = Qt.binding(() => cardIndex)
                    item.cardData = Qt.binding(() => (rows.source.revision, rows.source.rowData(cardIndex)))
                }
            }
        }
    }
    onDragEnded: {
        if (refreshKind !== RestaurantMainRouter.None && !refreshing && contentY < originY - 70) {
            refreshing = true
            RestaurantShellModel.refresh(refreshKind, function() { rows.refreshing = false })
        }
    }
    ScrollBar.vertical: MarginScrollBar { view: rows }
    BusyIndicator {
        objectName: "refreshIndicator"
        parent: rows
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: 34; height: 34
        running: rows.refreshing
        visible: running
    }
}
