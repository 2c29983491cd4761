import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The delivery app report (sub-view 26): five bubble cards, the filter bar with the platform
// choice and the export, then the platforms as a table (900 wide and more) or as cards.
ReportPage {
    id: screen
    objectName: "deliveryReportScreen"
    report: RestaurantDeliveryReportModel { id: vm }
    wide: vm.wideTable

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Delivery App Report"; line: vm.periodLine }
        Column {
            visible: vm.showsFigures
            width: parent.width
            spacing: AppTheme.spacingXl
            Repeater {
                model: vm.cardGroups
                delegate: RowLayout {
                    required property var modelData
                    width: parent.width
                    spacing: AppTheme.spacingXl
                    Repeater {
                        model: modelData
                        delegate: ReportBubbleCard {
                            required property int modelData
                            readonly property var card: vm.cards[modelData]
                            objectName: "deliveryCard" + modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            title: card.title
                            value: card.value
                            subtitle: card.subtitle
                            icon: card.icon
                            accentColor: card.accent
                        }
                    }
                }
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ComboBox {
                id: platformDropdown
                objectName: "platformDropdown"
                PopupStack.member: true
                delegate: DropDownEntry { comboBox: platformDropdown }
                implicitHeight: 38
                width: 190
                topInset: 0; bottomInset: 0
                font.pixelSize: AppTheme.fontBody
                model: vm.platformOptions
                currentIndex: model.indexOf(vm.shownPlatform)
                onActivated: index => vm.choosePlatform(model[index])
            }
            ReportExportButton { report: vm }
        }
        Rectangle {
            visible: vm.wideTable && vm.showsFigures
            width: parent.width
            height: visible ? 44 : 0
            radius: AppTheme.radiusXl
            color: AppTheme.surfaceMuted
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 22; text: "DELIVERY PARTNER / APP" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 8; text: "ORDERS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 13; text: "REVENUE"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 12; text: "DELIVERY FEE"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 14; text: "AVG ORDER VALUE"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 17; text: "COMMISSION"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 14; text: "NET REVENUE"; alignRight: true }
            }
        }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "platformRow"
            height: 54
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 22
                    spacing: AppTheme.spacingMd
                    StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: row.icon || "rider"; color: row.colour || AppTheme.red500 }
                    Label { Layout.fillWidth: true; text: row.platform || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 8; horizontalAlignment: Text.AlignHCenter; text: row.ordersText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 13; horizontalAlignment: Text.AlignRight; text: row.revenueText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 12; horizontalAlignment: Text.AlignRight; text: row.deliveryFeeText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 14; horizontalAlignment: Text.AlignRight; text: row.averageText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 17; horizontalAlignment: Text.AlignRight; text: row.commissionText || ""; color: AppTheme.amber600; elide: Text.ElideLeft }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 14; horizontalAlignment: Text.AlignRight; text: row.netRevenueText || ""; color: AppTheme.emerald600; font.weight: Font.Bold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "platformCard"
            height: cardBody.height + 10
            Rectangle {
                id: cardBody
                width: parent.width
                height: content.implicitHeight + 28
                radius: AppTheme.radius3xl
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                ColumnLayout {
                    id: content
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingMd
                    RowLayout {
                        Layout.fillWidth: true
                        StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: row.icon || "rider"; color: row.colour || AppTheme.red500 }
                        Label { Layout.fillWidth: true; text: row.platform || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        Label { text: row.netRevenueText || ""; color: AppTheme.emerald600; font.weight: Font.ExtraBold }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.ordersLine || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                        Label { text: row.grossLine || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.feeLine || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                        Label { text: row.commissionLine || ""; color: AppTheme.amber600; font.pixelSize: AppTheme.fontSmall }
                    }
                }
            }
        }
    }
}
