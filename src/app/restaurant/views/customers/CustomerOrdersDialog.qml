import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A customer's profile and order history: the head, three figures, the address and the orders
// the server lists (else those inside the record).
Dialog {
    id: dialog
    objectName: "customerOrdersDialog"
    PopupStack.member: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(620, parent ? parent.width - 32 : 620)
    height: parent ? parent.height * 0.85 : 700
    padding: AppTheme.spacing4xl

    function openFor(customer) {
        hm.start(customer)
        open()
    }
    onClosed: hm.finish()

    RestaurantCustomerHistory { id: hm }

    component StatBox: Rectangle {
        property string label
        property string value
        property string iconName
        property color accent
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 66
        radius: AppTheme.radiusXl
        color: AppTheme.surfaceSubtle
        border.color: AppTheme.divider
        Column {
            x: 12; anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spacingXs
            Row {
                spacing: AppTheme.spacingSm
                StrokeIcon { width: 14; height: 14; name: parent.parent.parent.iconName; color: parent.parent.parent.accent; anchors.verticalCenter: parent.verticalCenter }
                Label { text: parent.parent.parent.label; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            Label { text: parent.parent.value; font.pixelSize: AppTheme.fontHeadingSmall; font.weight: Font.Bold }
        }
    }

    header: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.margins: AppTheme.spacing3xl
            spacing: AppTheme.spacingLg
            Rectangle {
                Layout.preferredWidth: 44; Layout.preferredHeight: 44; radius: 22
                color: AppTheme.indigo100
                Label { anchors.centerIn: parent; text: hm.initial; font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold; color: AppTheme.indigo800 }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                RowLayout {
                    Label { Layout.fillWidth: true; text: hm.name; elide: Text.ElideRight; font.pixelSize: AppTheme.fontHeading; font.weight: Font.Bold }
                    Rectangle {
                        radius: AppTheme.radiusMd; color: AppTheme.surfaceMuted
                        implicitWidth: idLabel.implicitWidth + 12; implicitHeight: 20
                        Label { id: idLabel; objectName: "idBadge"; anchors.centerIn: parent; text: hm.idText; font.pixelSize: AppTheme.fontCaption }
                    }
                }
                Row {
                    visible: hm.phone.length > 0
                    spacing: AppTheme.spacingXs
                    StrokeIcon { width: 12; height: 12; name: "phone"; color: AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: hm.phone; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
                RowLayout {
                    visible: hm.email.length > 0
                    spacing: AppTheme.spacingXs
                    StrokeIcon { Layout.preferredWidth: 12; Layout.preferredHeight: 12; name: "mail"; color: AppTheme.textMuted }
                    Label { Layout.fillWidth: true; text: hm.email; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
            }
            AdminButton { kind: "plain"; iconName: "close"; onClicked: dialog.close() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
    }

    contentItem: ListView {
        id: orders
        objectName: "historyList"
        clip: true
        spacing: AppTheme.spacingMd
        model: hm.loading ? null : hm
        header: Column {
            width: orders.width
            spacing: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingXl
            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingLg
                StatBox { objectName: "statOrders"; label: "Total Orders"; value: hm.totalOrdersText; iconName: "receipt"; accent: AppTheme.blue500 }
                StatBox { objectName: "statSpent"; label: "Total Spent"; value: hm.totalSpentText; iconName: "wallet"; accent: AppTheme.emerald500 }
                StatBox { objectName: "statAverage"; label: "Avg. Order"; value: hm.averageText; iconName: "trendUp"; accent: AppTheme.amber500 }
            }
            Rectangle {
                visible: hm.address.length > 0
                width: parent.width
                height: addressRow.implicitHeight + 20
                radius: AppTheme.radiusLg
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                RowLayout {
                    id: addressRow
                    x: 10; y: 10
                    width: parent.width - 20
                    StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "mapPin"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: hm.address; maximumLineCount: 2; elide: Text.ElideRight; wrapMode: Text.Wrap }
                }
            }
            RowLayout {
                width: parent.width
                StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "clock"; color: AppTheme.textPrimary }
                Label { Layout.fillWidth: true; text: "Order History"; font.weight: Font.Bold }
                Label { text: "Live orders via API"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            Column {
                visible: hm.loading
                width: parent.width
                spacing: AppTheme.spacingMd
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: hm.loading }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: hm.loadingText; color: AppTheme.textSecondary }
            }
            EmptyNotice {
                objectName: "historyEmpty"
                visible: !hm.loading && hm.count === 0
                width: parent.width
                iconName: "receipt"
                title: "No orders recorded yet"
                subtitle: "Customer has not placed any orders yet"
            }
        }
        delegate: Rectangle {
            width: ListView.view.width
            height: orderColumn.implicitHeight + 20
            radius: AppTheme.radiusLg
            color: "white"
            border.color: AppTheme.divider
            Column {
                id: orderColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: AppTheme.spacingMd
                RowLayout {
                    width: parent.width
                    Rectangle {
                        radius: AppTheme.radiusSm; color: AppTheme.indigo50
                        implicitWidth: numberText.implicitWidth + 12; implicitHeight: 22
                        Label { id: numberText; anchors.centerIn: parent; text: model.numberText; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: AppTheme.indigo800 }
                    }
                    Label { visible: model.dateText.length > 0; text: model.dateText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    Item { Layout.fillWidth: true }
                    Label { text: model.amountText; font.weight: Font.Bold }
                }
                Flow {
                    width: parent.width
                    spacing: AppTheme.spacingSm
                    Repeater {
                        model: tags
                        delegate: Item {
                            readonly property bool tinted: modelData.color.length > 0
                            implicitWidth: tagRow.implicitWidth + (modelData.plain ? 0 : 12)
                            implicitHeight: 22
                            Rectangle {
                                anchors.fill: parent
                                visible: !modelData.plain
                                radius: AppTheme.radiusSm
                                color: parent.tinted ? modelData.color : AppTheme.surfaceMuted
                                opacity: parent.tinted ? 0.12 : 1
                            }
                            Row {
                                id: tagRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingXs
                                StrokeIcon { visible: modelData.icon.length > 0; width: 12; height: 12; name: modelData.icon; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                                Label {
                                    text: modelData.text
                                    font.pixelSize: AppTheme.fontCaption
                                    font.weight: tinted ? Font.Bold : Font.Normal
                                    color: tinted ? modelData.color : AppTheme.textSecondary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: 64
        AdminButton {
            objectName: "closeHistory"
            anchors.fill: parent
            anchors.margins: AppTheme.spacingXl
            text: "Close"
            onClicked: dialog.close()
        }
    }
}
