import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A rider's delivery orders, taken once when the dialog opens.
Dialog {
    id: dialog
    objectName: "riderOrdersDialog"
    PopupStack.member: true
    property string riderName
    property var cards: []
    // The chip, subtitle and empty state texts (the screen model's ordersHeading).
    property var heading: ({})
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(540 + 36, parent ? parent.width - 32 : 576)
    padding: AppTheme.spacing4xl

    function openFor(rider, orderCards, texts) {
        riderName = rider ? rider.name : ""
        cards = orderCards
        heading = texts || ({})
        open()
    }

    header: RowLayout {
        spacing: AppTheme.spacingLg
        StrokeIcon { Layout.leftMargin: AppTheme.spacing4xl; Layout.topMargin: AppTheme.spacing3xl; Layout.preferredWidth: 22; Layout.preferredHeight: 22; name: "moped"; color: AppTheme.selection }
        Column {
            Layout.topMargin: AppTheme.spacing3xl
            Layout.fillWidth: true
            Label { text: dialog.riderName; font.pixelSize: AppTheme.fontHeading; font.weight: Font.Bold; elide: Text.ElideRight; width: parent.width }
            Label { objectName: "ordersSubtitle"; text: dialog.heading.subtitle || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
        }
        Rectangle {
            Layout.topMargin: AppTheme.spacing3xl; Layout.rightMargin: AppTheme.spacing4xl
            radius: AppTheme.radiusLg; implicitHeight: 24; implicitWidth: countLabel.implicitWidth + 16
            color: AppTheme.indigo50
            Label { id: countLabel; objectName: "ordersCountChip"; anchors.centerIn: parent; text: dialog.heading.chip || ""; font.weight: Font.Bold; color: AppTheme.indigo800 }
        }
    }

    contentItem: Item {
        implicitHeight: dialog.cards.length === 0 ? empty.implicitHeight : Math.min(460, orderList.contentHeight)
        EmptyNotice {
            id: empty
            objectName: "riderOrdersEmpty"
            visible: dialog.cards.length === 0
            width: parent.width
            iconName: "receipt"
            title: dialog.heading.emptyTitle || ""
            subtitle: dialog.heading.emptySubtitle || ""
        }
        ListView {
            id: orderList
            objectName: "riderOrderList"
            anchors.fill: parent
            visible: dialog.cards.length > 0
            clip: true
            spacing: AppTheme.spacingLg
            model: dialog.cards
            delegate: Rectangle {
                width: ListView.view.width
                height: orderColumn.implicitHeight + 20
                radius: AppTheme.radiusLg
                border.color: AppTheme.divider
                Column {
                    id: orderColumn
                    x: 10; y: 10
                    width: parent.width - 20
                    spacing: AppTheme.spacingSm
                    RowLayout {
                        width: parent.width
                        Label { text: modelData.number; font.weight: Font.Bold }
                        Item {
                            implicitHeight: 20; implicitWidth: pill.implicitWidth + 12
                            Rectangle { anchors.fill: parent; radius: AppTheme.radiusMd; color: modelData.pillColor; opacity: 0.12 }
                            Label { id: pill; anchors.centerIn: parent; text: modelData.pillText; color: modelData.pillColor; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                        }
                        Item { Layout.fillWidth: true }
                        Label { text: modelData.total; color: AppTheme.emerald500; font.weight: Font.Bold }
                    }
                    Row {
                        spacing: AppTheme.spacingXs
                        StrokeIcon { width: 12; height: 12; name: "person"; color: AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        Label { text: modelData.customer + (modelData.phone.length > 0 ? " • " + modelData.phone : ""); font.pixelSize: AppTheme.fontSmall }
                    }
                    RowLayout {
                        width: parent.width
                        Label { Layout.fillWidth: true; text: modelData.items; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        Label { text: modelData.time; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: AppTheme.spacing3xl
        AdminButton { objectName: "closeRiderOrders"; text: "Close"; onClicked: dialog.close() }
    }
}
