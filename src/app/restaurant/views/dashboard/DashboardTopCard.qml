import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A card of today's top dishes or tables: the title and its count chip, then the ranked rows in
// a box at most 160 high that holds whole rows (four) and shows a scroll bar when there are more,
// or the empty state.
Rectangle {
    id: card
    property string title
    property string chip
    property var rows: []
    property bool dishes: true
    property string emptyText
    property color highlight: dishes ? AppTheme.amber500 : AppTheme.blue500
    implicitHeight: body.implicitHeight + 32
    radius: AppTheme.radius6xl
    color: "white"
    border.width: 1
    border.color: Qt.rgba(0, 0, 0, 0.06)

    ColumnLayout {
        id: body
        x: 16; y: 16
        width: parent.width - 32
        spacing: AppTheme.spacingLg
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: card.title; font.bold: true; font.pixelSize: AppTheme.fontSubheading; elide: Text.ElideRight; color: AppTheme.textPrimary }
            Rectangle {
                Layout.preferredHeight: 24
                Layout.preferredWidth: chipText.implicitWidth + 16
                radius: 12
                color: AppTheme.surfaceMuted
                Label { id: chipText; objectName: "countChip"; anchors.centerIn: parent; text: card.chip; font.pixelSize: AppTheme.fontSmall; font.bold: true; color: AppTheme.textBody }
            }
        }
        ListView {
            id: list
            objectName: "topRows"
            readonly property int rowHeight: 40
            readonly property int shownRows: 4
            visible: count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(shownRows, count) * rowHeight
            clip: true
            interactive: count > shownRows
            boundsBehavior: Flickable.StopAtBounds
            // Rows come to rest whole.
            snapMode: ListView.SnapToItem
            model: card.rows
            ScrollBar.vertical: ScrollBar {
                objectName: "topRowsScrollBar"
                policy: list.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                width: list.width
                height: list.rowHeight
                Rectangle { visible: entry.index > 0; x: 14; width: parent.width - 28; height: 0.8; color: Qt.rgba(0, 0, 0, 0.10) }
                RowLayout {
                    objectName: "topRow"
                    width: parent.width - (list.interactive ? 10 : 0)
                    height: parent.height
                    spacing: AppTheme.spacingLg
                    Rectangle {
                        Layout.preferredHeight: 24
                        Layout.preferredWidth: Math.max(32, rank.implicitWidth + 12)
                        radius: AppTheme.radiusMd
                        color: entry.index === 0 ? Qt.rgba(card.highlight.r, card.highlight.g, card.highlight.b, 0.18) : AppTheme.surfaceMuted
                        Label { id: rank; objectName: "rank"; anchors.centerIn: parent; text: entry.modelData.rank; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: entry.index === 0 ? card.highlight : AppTheme.textSecondary }
                    }
                    Rectangle {
                        visible: card.dishes
                        Layout.preferredWidth: 34; Layout.preferredHeight: 34
                        radius: AppTheme.radiusMd
                        color: AppTheme.orange50
                        clip: true
                        Image {
                            id: photo
                            anchors.fill: parent
                            source: card.dishes && entry.modelData.photo ? entry.modelData.photo : ""
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            visible: status === Image.Ready
                        }
                        StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: "cutlery"; color: AppTheme.orange500; visible: photo.status !== Image.Ready }
                    }
                    Label {
                        visible: card.dishes
                        Layout.fillWidth: true
                        text: card.dishes ? entry.modelData.name : ""
                        elide: Text.ElideRight
                        font.bold: true
                        color: AppTheme.textPrimary
                    }
                    Rectangle {
                        visible: !card.dishes
                        Layout.preferredHeight: 26
                        Layout.preferredWidth: tableRow.implicitWidth + 16
                        radius: AppTheme.radiusMd
                        color: AppTheme.blue50
                        Row {
                            id: tableRow
                            anchors.centerIn: parent
                            spacing: 5
                            StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; name: "table"; color: AppTheme.blue500 }
                            Label { text: card.dishes ? "" : entry.modelData.code; font.bold: true; color: AppTheme.blue900 }
                        }
                    }
                    Item { visible: !card.dishes; Layout.fillWidth: true }
                    Label { objectName: "topAmount"; text: entry.modelData.amount; font.bold: true; color: AppTheme.green600 }
                }
            }
        }
        Column {
            objectName: "topEmpty"
            visible: list.count === 0
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            topPadding: AppTheme.spacingSm
            bottomPadding: AppTheme.spacingSm
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68; height: 68
                Image {
                    id: illustration
                    anchors.fill: parent
                    source: "qrc:/qt/qml/Quenmora/assets/business_tools/todays_order.png"
                    fillMode: Image.PreserveAspectFit
                }
                StrokeIcon {
                    anchors.centerIn: parent
                    width: 48; height: 48
                    visible: illustration.status !== Image.Ready
                    name: card.dishes ? "fastFood" : "table"
                    color: AppTheme.lineStrong
                }
            }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: card.emptyText; color: AppTheme.textSecondary }
        }
    }
}
