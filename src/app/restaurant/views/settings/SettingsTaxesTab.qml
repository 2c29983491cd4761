import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The taxes tab: the tax rates with their edit and delete actions, and the total.
ColumnLayout {
    id: tab
    required property RestaurantSettingsModel vm
    spacing: AppTheme.spacing3xl

    SettingsCard {
        Layout.fillWidth: true
        title: "Restaurant Taxes"
        subtitle: "Active tax rates configured in your restaurant account applied to POS bills"
        iconName: "receipt"
        trailing: Component {
            AdminButton {
                objectName: "addTax"
                visible: tab.vm.canManage
                text: "Add Tax"
                iconName: "plus"
                kind: "filled"
                onClicked: taxDialog.openAdd()
            }
        }
        ListLoadBox {
            Layout.fillWidth: true
            notice: tab.vm.loadNotice
            onRetry: tab.vm.refresh()
        }
        BusyIndicator {
            visible: tab.vm.taxListState === "loading"
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "noTaxes"
            visible: tab.vm.taxListState === "empty"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "No custom taxes configured yet. Click 'Add Tax' to add GST, VAT, or service taxes."
            color: AppTheme.textSecondary
        }
        ListView {
            id: taxList
            objectName: "taxList"
            visible: tab.vm.taxListState === "rows"
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            interactive: false
            spacing: AppTheme.spacingMd
            model: tab.vm.taxes
            delegate: Rectangle {
                id: row
                required property var record
                required property int index
                width: taxList.width
                height: 60
                radius: AppTheme.radiusXl
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacingXl
                    anchors.rightMargin: AppTheme.spacingMd
                    spacing: AppTheme.spacingXl
                    Rectangle {
                        implicitWidth: Math.max(56, percent.implicitWidth + 16); implicitHeight: 32; radius: AppTheme.radiusMd
                        color: AppTheme.indigo100
                        Label { id: percent; anchors.centerIn: parent; text: tab.vm.taxPercentLabel(row.record.percent); color: AppTheme.indigo800; font.weight: Font.Bold }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacing2xs
                        Label { Layout.fillWidth: true; text: row.record.name; font.weight: Font.DemiBold; color: AppTheme.textPrimary; elide: Text.ElideRight }
                        Label { Layout.fillWidth: true; text: tab.vm.taxDetail(row.record.id); font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary; elide: Text.ElideRight }
                    }
                    AdminButton {
                        objectName: "editTax"
                        visible: tab.vm.canManage
                        iconName: "pencil"; kind: "plain"; toolTipText: "Edit Tax"
                        onClicked: taxDialog.openEdit(row.record.id, row.record.name, row.record.percent)
                    }
                    AdminButton {
                        objectName: "deleteTax"
                        visible: tab.vm.canManage
                        iconName: "trash"; kind: "plain"; foreground: AppTheme.danger; toolTipText: "Delete Tax"
                        onClicked: {
                            deleteDialog.taxId = row.record.id
                            deleteDialog.question = tab.vm.taxDeleteQuestion(row.index)
                            deleteDialog.open()
                        }
                    }
                }
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        title: "Active Tax Summary"
        subtitle: "Active tax rate applied on customer bills and orders"
        iconName: "percent"
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
            StrokeIcon { width: 26; height: 26; name: "percent"; color: AppTheme.selection }
            ColumnLayout {
                Layout.fillWidth: true
                Label { objectName: "taxTotal"; text: tab.vm.taxTotal; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                Label { objectName: "taxSources"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: tab.vm.taxSources; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
            }
        }
    }

    TaxDialog { id: taxDialog; vm: tab.vm }

    AdminConfirmDialog {
        id: deleteDialog
        objectName: "deleteTaxDialog"
        property var taxId
        titleText: "Delete Tax"
        onAccepted: tab.vm.deleteTax(taxId)
    }
}
