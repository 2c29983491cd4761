import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 33: the WhatsApp billing link: its state, the pairing QR code, disconnecting, and a
// test message with the click-to-chat offer when the backend cannot send it.
Item {
    id: screen
    objectName: "whatsAppView"
    property Item mainScreen
    readonly property alias viewModel: vm
    readonly property bool twoColumns: width >= 860
    implicitHeight: page.implicitHeight + 24

    RestaurantWhatsAppSettingsModel {
        id: vm
        onFallbackOffered: offer.open()
        onFallbackWithdrawn: offer.close()
    }
    Component.onCompleted: vm.start()

    component Badge: Rectangle {
        property string text
        property bool good: false
        implicitWidth: badgeRow.implicitWidth + 18
        implicitHeight: 24
        radius: 12
        color: good ? AppTheme.green100 : AppTheme.amber100
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            Rectangle { width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter; color: good ? AppTheme.green600 : AppTheme.amber600 }
            Label { text: parent.parent.text; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: good ? AppTheme.green800 : AppTheme.amber800 }
        }
    }
    component Card: Rectangle {
        default property alias content: cardBody.data
        radius: AppTheme.radius3xl
        color: AppTheme.cardFill
        border.color: AppTheme.divider
        implicitHeight: cardBody.implicitHeight + 40
        ColumnLayout { id: cardBody; anchors.fill: parent; anchors.margins: AppTheme.spacing5xl; spacing: AppTheme.spacingXl }
    }

    ColumnLayout {
        id: page
        x: 16
        width: screen.width - 32
        spacing: AppTheme.spacing3xl

        // Banner.
        Card {
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "WhatsApp Automatic Invoice Integration"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Connect your restaurant WhatsApp account to automatically send instant order invoices & payment receipts to customers."; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
                }
                Badge { objectName: "statusBadge"; text: vm.statusBadge; good: vm.connected }
            }
            AdminButton {
                objectName: "refreshConnection"
                text: vm.restarting ? "Restarting Client..." : "Refresh Connection"
                iconName: "refresh"
                busy: vm.restarting
                onClicked: vm.refresh()
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: screen.twoColumns ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacing3xl

            // Web connection card.
            Card {
                id: connectionCard
                Layout.fillWidth: true
                Layout.preferredWidth: screen.twoColumns ? 5 : 1
                Layout.fillHeight: screen.twoColumns
                Layout.alignment: Qt.AlignTop
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: "WhatsApp Web Connection"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                        Label { objectName: "cardSubtitle"; text: vm.cardSubtitle; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                    Badge { objectName: "cardBadge"; text: vm.cardBadge; good: vm.connected }
                }

                // Pairing view.
                ColumnLayout {
                    visible: !vm.connected
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 210; implicitHeight: 210
                        radius: AppTheme.radiusXl
                        color: "white"
                        border.color: AppTheme.green600; border.width: 2
                        Item {
                            objectName: "qrFrame"
                            anchors.centerIn: parent
                            width: 190; height: 190
                            Column {
                                visible: vm.qrState === "regenerating" || vm.qrState === "fetching"
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingMd
                                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                                Label { objectName: "qrWaiting"; text: vm.qrState === "regenerating" ? "Regenerating QR..." : "Fetching QR Code..."; color: AppTheme.textSecondary }
                            }
                            Column {
                                visible: vm.qrState === "empty"
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingMd
                                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: "qr"; color: AppTheme.textMuted }
                                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No QR Code Available"; color: AppTheme.textSecondary }
                                AdminButton { objectName: "generateQr"; anchors.horizontalCenter: parent.horizontalCenter; text: "Generate QR"; kind: "plain"; onClicked: vm.refresh() }
                            }
                            Image {
                                objectName: "qrPicture"
                                visible: vm.qrState === "picture"
                                anchors.fill: parent
                                source: visible ? vm.qrPicture : ""
                                fillMode: Image.PreserveAspectFit
                            }
                            Rectangle {
                                objectName: "qrCode"
                                readonly property int size: pairingCode.moduleCount
                                visible: vm.qrState === "code"
                                anchors.fill: parent
                                color: "white"
                                QrCodeView {
                                    id: pairingCode
                                    anchors.fill: parent
                                    anchors.margins: AppTheme.spacingLg
                                    color: AppTheme.surfaceDark
                                    text: parent.visible ? vm.qrCode : ""
                                }
                            }
                        }
                    }
                    Label { Layout.alignment: Qt.AlignHCenter; text: "Scan QR code using WhatsApp -> Linked Devices"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                    AdminButton {
                        Layout.alignment: Qt.AlignHCenter
                        objectName: "logoutPairing"
                        text: vm.loggingOut ? "Logging out..." : "Logout WhatsApp"
                        iconName: "logout"; kind: "plain"; foreground: AppTheme.danger
                        busy: vm.loggingOut
                        onClicked: disconnectDialog.open()
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: steps.implicitHeight + 24
                        radius: AppTheme.radiusXl
                        color: AppTheme.green50
                        ColumnLayout {
                            id: steps
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacingXl
                            spacing: AppTheme.spacingSm
                            RowLayout { StrokeIcon { width: 16; height: 16; name: "checkCircle"; color: AppTheme.green600 } Label { text: "Quick Pairing Steps"; font.weight: Font.Bold; color: AppTheme.green800 } }
                            Repeater {
                                model: ["Open WhatsApp on your mobile phone", "Tap Settings or Menu -> Linked Devices", "Point your camera at this QR code to connect"]
                                delegate: RowLayout {
                                    required property int index
                                    required property string modelData
                                    Layout.fillWidth: true
                                    Rectangle { width: 20; height: 20; radius: 10; color: AppTheme.green600; Label { anchors.centerIn: parent; text: index + 1; color: "white"; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold } }
                                    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: modelData; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textPrimary }
                                }
                            }
                        }
                    }
                }

                // Connected view.
                Rectangle {
                    visible: vm.connected
                    Layout.fillWidth: true
                    implicitHeight: connectedBody.implicitHeight + 32
                    radius: AppTheme.radiusXl
                    color: AppTheme.green50
                    border.color: AppTheme.green200
                    ColumnLayout {
                        id: connectedBody
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacing3xl
                        spacing: AppTheme.spacingSm
                        Rectangle { Layout.alignment: Qt.AlignHCenter; width: 48; height: 48; radius: 24; color: AppTheme.green100; StrokeIcon { anchors.centerIn: parent; width: 26; height: 26; name: "verified"; color: AppTheme.green600 } }
                        Label { Layout.alignment: Qt.AlignHCenter; text: "WhatsApp Connected Successfully!"; font.weight: Font.Bold; color: AppTheme.green800 }
                        Label { objectName: "accountLine"; Layout.alignment: Qt.AlignHCenter; text: vm.accountLine; color: AppTheme.textPrimary }
                        Label { objectName: "deviceLine"; visible: text.length > 0; Layout.alignment: Qt.AlignHCenter; text: vm.deviceLine; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                        AdminButton {
                            objectName: "logoutConnected"
                            Layout.fillWidth: true
                            text: vm.loggingOut ? "Logging out..." : "Logout WhatsApp"
                            iconName: "logout"; kind: "danger"
                            busy: vm.loggingOut
                            onClicked: disconnectDialog.open()
                        }
                    }
                }

                // Connection specs (fixed).
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: specs.implicitHeight + 24
                    radius: AppTheme.radiusXl
                    color: AppTheme.surfaceSubtle
                    border.color: AppTheme.divider
                    ColumnLayout {
                        id: specs
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingXl
                        spacing: AppTheme.spacingSm
                        RowLayout { StrokeIcon { width: 16; height: 16; name: "shield"; color: AppTheme.selection } Label { text: "Connection & Security Specs"; font.weight: Font.Bold; color: AppTheme.textPrimary } }
                        Repeater {
                            model: [["lock", "Encryption", "End-to-End Encrypted"], ["refresh", "Auto-Reconnect", "Enabled (Persistent)"], ["bolt", "Dispatch Speed", "< 2 Seconds Delivery"]]
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                StrokeIcon { width: 14; height: 14; name: modelData[0]; color: AppTheme.textSecondary }
                                Label { Layout.fillWidth: true; text: modelData[1]; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                                Label { text: modelData[2]; font.pixelSize: AppTheme.fontSmall; font.weight: Font.DemiBold; color: AppTheme.textPrimary }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: chipRow.implicitWidth + 20; implicitHeight: 26; radius: 13
                    color: AppTheme.green100
                    Row { id: chipRow; anchors.centerIn: parent; spacing: AppTheme.spacingSm
                        StrokeIcon { width: 14; height: 14; name: "check"; color: AppTheme.green800 }
                        Label { text: "Automated Triggers: Settlement PDF, KOT Receipts & Daily Summary"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.green800 } }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: screen.twoColumns ? 6 : 1
                Layout.fillHeight: screen.twoColumns
                spacing: AppTheme.spacing3xl

                Card {
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: "Send Test WhatsApp Message"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                        Label { objectName: "testLabel"; text: vm.testLabel; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: vm.connected ? AppTheme.green600 : AppTheme.amber600 }
                    }
                    AdminFieldLabel { text: "Customer Mobile Number" }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        Rectangle { implicitWidth: 76; implicitHeight: 40; radius: AppTheme.radiusLg; color: AppTheme.surfaceMuted; border.color: AppTheme.divider
                            Label { anchors.centerIn: parent; text: "🇮🇳 +91"; color: AppTheme.textPrimary } }
                        AdminTextField {
                            objectName: "testPhone"
                            Layout.fillWidth: true
                            placeholderText: "Enter 10-digit mobile number"
                            inputMethodHints: Qt.ImhDialableCharactersOnly
                            text: vm.phone
                            onTextEdited: vm.phone = text
                        }
                    }
                    AdminFieldLabel { text: "Message Content" }
                    ScrollView {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(message.implicitHeight, 76)
                        TextArea {
                            id: message
                            objectName: "testMessage"
                            wrapMode: TextEdit.Wrap
                            text: vm.message
                            onTextChanged: if (text !== vm.message) vm.message = text
                            background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceSubtle; border.color: AppTheme.divider }
                        }
                    }
                    AdminButton {
                        objectName: "sendTest"
                        Layout.fillWidth: true
                        text: vm.sending ? "Sending Message..." : "Send Test Message Now"
                        iconName: "chat"
                        kind: "filled"
                        accent: AppTheme.green600
                        busy: vm.sending
                        OneTap.writes: true
                        onClicked: vm.submitTest()
                    }
                }

                Card {
                    Layout.fillWidth: true
                    Layout.fillHeight: screen.twoColumns
                    Label { text: "How Automatic WhatsApp Billing Works"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                    Repeater {
                        model: [["1. Scan QR Code Once", "Open WhatsApp on your mobile phone -> Tap Linked Devices -> Scan the QR Code shown on the left card."],
                                ["2. Auto Send on POS Billing", "Whenever an order payment is settled or bill generated in POS or Online Store, the invoice is auto-sent to the customer's phone!"],
                                ["3. Dynamic UPI Payment Link", "If the bill payment is pending/due, your restaurant's dynamic UPI ID (e.g. kelmarvo4470@axl) is automatically included!"]]
                        delegate: ColumnLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            Rectangle { visible: index > 0; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                            Label { Layout.fillWidth: true; text: modelData[0]; font.weight: Font.Bold; color: AppTheme.textPrimary }
                            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: modelData[1]; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }

    AdminConfirmDialog {
        id: disconnectDialog
        objectName: "disconnectDialog"
        titleText: "Disconnect WhatsApp?"
        iconName: "alert"
        actionText: "Disconnect"
        question: "Are you sure you want to disconnect your WhatsApp account? Automated invoice dispatching will be paused until you link it again."
        onAccepted: vm.disconnectAccount()
    }

    // The click-to-chat offer after a failed test send; it stays until used or dismissed, or
    // until the account is linked or a test message goes through.
    Popup {
        id: offer
        objectName: "chatOffer"
        PopupStack.member: true
        parent: Overlay.overlay
        width: 400
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - height - 90 : 0
        closePolicy: Popup.CloseOnEscape
        padding: AppTheme.spacingXl
        background: Rectangle { radius: AppTheme.radiusMd; color: AppTheme.surfaceDark }
        contentItem: RowLayout {
            spacing: AppTheme.spacingLg
            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Send via WhatsApp Web / App directly?"; color: "white" }
            AdminButton { objectName: "openWhatsApp"; text: "Open WhatsApp"; kind: "plain"; foreground: AppTheme.green400; onClicked: { offer.close(); vm.openFallback() } }
            AdminButton { iconName: "close"; kind: "plain"; foreground: "white"; onClicked: offer.close() }
        }
    }
}
