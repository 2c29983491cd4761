import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The general tab: profile header, outlet details, UPI payment address, region (shown only).
ColumnLayout {
    id: tab
    required property RestaurantSettingsModel vm
    property bool wide: width >= 720
    signal logoTapped()
    spacing: AppTheme.spacing3xl
    // The form shows once the record is loaded: one that never loaded holds nothing to save.
    readonly property bool formShown: tab.vm.formState === "form"

    ListLoadBox {
        objectName: "settingsLoadNotice"
        Layout.fillWidth: true
        notice: tab.vm.settingsNotice
        onRetry: tab.vm.retrySettings()
    }
    BusyIndicator {
        objectName: "settingsLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: tab.vm.formState === "loading"
        running: visible
    }

    // Profile header, once a settings record is loaded.
    Rectangle {
        objectName: "profileHeader"
        visible: tab.vm.loaded
        Layout.fillWidth: true
        implicitHeight: 108
        radius: AppTheme.radius3xl
        color: AppTheme.cardFill
        border.color: AppTheme.divider
        RowLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacing5xl
            spacing: AppTheme.spacing3xl
            Item {
                Layout.preferredWidth: 68; Layout.preferredHeight: 68
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radius2xl
                    color: AppTheme.surfaceSubtle
                    border.width: tab.vm.logoPending ? 3 : 1
                    border.color: tab.vm.logoPending ? AppTheme.accent : AppTheme.divider
                    clip: true
                    Image {
                        id: logo
                        objectName: "logoImage"
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingXs
                        source: tab.vm.logoSource
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        visible: status === Image.Ready
                    }
                    StrokeIcon {
                        visible: logo.status !== Image.Ready
                        anchors.centerIn: parent
                        width: 30; height: 30
                        name: "cutlery"
                        color: AppTheme.textMuted
                    }
                }
                Rectangle {
                    width: 26; height: 26; radius: 13
                    x: 50; y: 50
                    color: AppTheme.selection
                    border.color: "white"; border.width: 2
                    StrokeIcon { visible: !tab.vm.uploadingLogo; anchors.centerIn: parent; width: 14; height: 14; name: "camera"; color: "white" }
                    BusyIndicator { visible: tab.vm.uploadingLogo; running: visible; anchors.fill: parent }
                }
                MouseArea {
                    objectName: "logoButton"
                    enabled: tab.vm.canManage
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: tab.logoTapped()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXs
                RowLayout {
                    spacing: AppTheme.spacingMd
                    Label {
                        text: tab.vm.headerName
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontTitle
                        font.weight: Font.ExtraBold
                        color: AppTheme.textPrimary
                    }
                    Rectangle {
                        implicitWidth: approval.implicitWidth + 16; implicitHeight: 22; radius: 11
                        color: AppTheme.green100
                        Label { id: approval; anchors.centerIn: parent; text: tab.vm.approvalText; color: AppTheme.green800; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                    }
                }
                Label {
                    visible: text.length > 0
                    text: tab.vm.currencyLine
                    color: AppTheme.textSecondary
                    font.family: AppTheme.bodyFont
                    font.pixelSize: AppTheme.fontBody
                }
                RowLayout {
                    visible: tab.vm.customerSiteUrl.length > 0
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingSm
                    StrokeIcon { width: 16; height: 16; name: "link"; color: AppTheme.textSecondary }
                    Label {
                        Layout.fillWidth: true
                        text: tab.vm.customerSiteUrl
                        elide: Text.ElideRight
                        color: AppTheme.selection
                        font.pixelSize: AppTheme.fontBody
                    }
                    AdminButton { objectName: "copyLink"; text: "Copy Link"; iconName: "copy"; kind: "plain"; onClicked: tab.vm.copyCustomerSite() }
                }
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        visible: tab.formShown
        title: "Restaurant & Outlet Information"
        subtitle: "Official branding and public contact details printed on customer invoices"
        iconName: "storefront"
        GridLayout {
            Layout.fillWidth: true
            columns: tab.wide ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacingXl
            SettingsField {
                objectName: "nameField"
                Layout.fillWidth: true
                label: "Restaurant Name"
                iconName: "cutlery"
                text: tab.vm.name
                onEdited: (t) => tab.vm.name = t
            }
            SettingsField {
                objectName: "emailField"
                Layout.fillWidth: true
                label: "Official Support Email"
                iconName: "mail"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: tab.vm.email
                onEdited: (t) => tab.vm.email = t
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                AdminFieldLabel { text: "Phone Number" }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingMd
                    AdminTextField {
                        objectName: "dialCode"
                        Layout.preferredWidth: 130
                        implicitHeight: 46
                        readOnly: true
                        text: tab.vm.dialCodeLabel
                    }
                    AdminTextField {
                        objectName: "phoneField"
                        Layout.fillWidth: true
                        implicitHeight: 46
                        iconName: "phone"
                        placeholderText: "e.g. 9876543210"
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                        text: tab.vm.phone
                        onTextEdited: tab.vm.phone = text
                    }
                }
            }
            SettingsField {
                objectName: "addressField"
                Layout.fillWidth: true
                label: "Outlet Location / Full Address"
                iconName: "mapPin"
                placeholderText: "e.g. Shop 12, High Street Market, City"
                text: tab.vm.address
                onEdited: (t) => tab.vm.address = t
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        visible: tab.formShown
        title: "UPI & Digital Payments Configuration"
        subtitle: "Configure merchant UPI Virtual Payment Address (VPA) for dynamic QR code billing and instant UPI payments"
        iconName: "qr"
        SettingsField {
            objectName: "upiField"
            Layout.fillWidth: true
            label: "Merchant UPI ID / VPA"
            iconName: "mail"
            placeholderText: "e.g. kelmarvo4470@axl, merchant@upi"
            text: tab.vm.upi
            onEdited: (t) => tab.vm.upi = t
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingSm
            StrokeIcon { width: 16; height: 16; name: tab.vm.upiValid ? "checkCircle" : "alert"; color: tab.vm.upiValid ? AppTheme.green600 : AppTheme.amber600 }
            Label {
                objectName: "upiCheck"
                Layout.fillWidth: true
                text: tab.vm.upiCheck
                color: tab.vm.upiValid ? AppTheme.green600 : AppTheme.amber600
                font.pixelSize: AppTheme.fontSmall
            }
            AdminButton { objectName: "copyUpi"; visible: tab.vm.upi.trim().length > 0; text: "Copy UPI ID"; iconName: "copy"; kind: "plain"; onClicked: tab.vm.copyUpi() }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: info.implicitHeight + 28
            radius: AppTheme.radiusXl
            color: AppTheme.green50
            border.color: AppTheme.green200
            ColumnLayout {
                id: info
                anchors.fill: parent
                anchors.margins: AppTheme.spacing2xl
                spacing: AppTheme.spacingSm
                RowLayout {
                    spacing: AppTheme.spacingMd
                    StrokeIcon { width: 18; height: 18; name: "qr"; color: AppTheme.green800 }
                    Label { text: "Dynamic UPI QR Code Billing Enabled"; font.weight: Font.Bold; color: AppTheme.green800; font.pixelSize: AppTheme.fontBody }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.green800
                    text: "When taking orders at POS or generating final receipts, a dynamic QR code containing your UPI ID and bill total will be created. Customers can scan directly using GPay, PhonePe, Paytm, or BHIM."
                }
                Label {
                    objectName: "upiPreview"
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: tab.vm.upiPreview
                    elide: Text.ElideRight
                    font.family: AppTheme.monoFont
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.textPrimary
                }
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true
        visible: tab.formShown
        title: "Regional & Locale Configuration"
        subtitle: "Currency and timezone used for automated billing and daily sales reports"
        iconName: "clock"
        GridLayout {
            Layout.fillWidth: true
            columns: tab.wide ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            SettingsField {
                objectName: "currencyField"
                Layout.fillWidth: true
                label: "Operating Currency"
                iconName: "rupee"
                readOnly: true
                text: tab.vm.currencyChoice
            }
            SettingsField {
                objectName: "timezoneField"
                Layout.fillWidth: true
                label: "Standard Timezone"
                iconName: "clock"
                readOnly: true
                text: tab.vm.timezoneLabel
            }
        }
    }

    AdminButton {
        objectName: "saveRestaurantSettings"
        visible: tab.vm.loaded
        Layout.alignment: Qt.AlignRight
        text: tab.vm.saving ? "Saving Settings..." : "Save Restaurant Settings"
        iconName: "save"
        kind: "filled"
        busy: tab.vm.saving
        OneTap.writes: true
        onClicked: tab.vm.submitSave()
    }
}
