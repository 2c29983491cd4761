import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The cart: the editing banner, the customer, the order header, guests or rider, the lines,
// the bill and the four order buttons.
Rectangle {
    id: sidebar
    objectName: "posCartSidebar"
    radius: AppTheme.radius3xl
    color: "white"
    border.color: AppTheme.divider

    // The dialogs of the table choice and the merge; the checkout screens connect to the
    // model's paymentRequested and receiptPreviewRequested.
    signal tableSelectionRequested()
    signal tableMergeRequested()
    signal ongoingOrdersRequested()

    PosCartModel {
        id: cart
        onOngoingOrdersRequested: sidebar.ongoingOrdersRequested()
        onSendAgainAsked: (question, withPrint) => { confirmSendAgain.question = question; confirmSendAgain.withPrint = withPrint; confirmSendAgain.open() }
        onCandidatesOffered: (question, candidates, withPrint) => { lostOrder.withPrint = withPrint; lostOrder.offer(question, candidates) }
    }
    // More than one server order could be the one placed from the cart whose answer was lost.
    PosLostOrderDialog {
        id: lostOrder
        property bool withPrint: false
        onChosen: (orderId) => cart.takeCandidate(orderId)
        onSentAsNew: cart.sendAgain(withPrint)
    }
    // A cart whose last sending had no answer goes again only once the cashier confirms it.
    AdminConfirmDialog {
        id: confirmSendAgain
        objectName: "confirmSendAgain"
        property bool withPrint: false
        titleText: "Send Again?"
        actionText: "Send as New Order"
        iconName: "receipt"
        onAccepted: cart.sendAgain(withPrint)
    }
    readonly property alias model: cart

    // The header, customer and guests at the top and the bill with the order buttons at the foot
    // stay in place; the lines scroll between them. A window too short for all of it scrolls the
    // whole panel.
    Flickable {
        id: frame
        objectName: "cartFrame"
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        contentWidth: width
        contentHeight: Math.max(height, body.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: body
            width: frame.width
            height: frame.contentHeight
            spacing: AppTheme.spacingSm

            Rectangle {
                objectName: "editingBanner"
                visible: cart.isEditing
                Layout.fillWidth: true
                Layout.preferredHeight: bannerColumn.implicitHeight + 10
                radius: AppTheme.radiusLg
                color: AppTheme.amber100
                border.color: AppTheme.amber500
                ColumnLayout {
                    id: bannerColumn
                    anchors.fill: parent
                    anchors.margins: 5
                    spacing: 0
                    // The title has the whole width; the tickets' chip gives way before it.
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingSm
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "note"; color: AppTheme.amber700 }
                        Label {
                            objectName: "editingTitle"
                            Layout.fillWidth: true
                            Layout.preferredWidth: Math.ceil(implicitWidth)
                            Layout.maximumWidth: Layout.preferredWidth
                            text: cart.editingTitle
                            elide: Text.ElideRight
                            font.weight: Font.Bold
                            color: AppTheme.amber800
                        }
                        Label {
                            objectName: "editingKot"
                            visible: text !== ""
                            // Only the room the title leaves.
                            Layout.fillWidth: true
                            Layout.preferredWidth: 0
                            Layout.maximumWidth: Math.ceil(implicitWidth)
                            text: cart.editingKotText
                            elide: Text.ElideRight
                            font.pixelSize: AppTheme.fontTiny
                            color: AppTheme.amber800
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingSm
                        Label {
                            Layout.fillWidth: true
                            Layout.leftMargin: AppTheme.spacing6xl
                            text: "New items will update this ongoing order & single bill"
                            wrapMode: Text.Wrap
                            font.pixelSize: AppTheme.fontTiny
                            color: AppTheme.amber800
                        }
                        PosButton { objectName: "editingCancel"; text: "Cancel"; tint: AppTheme.danger; implicitHeight: 24; fontSize: AppTheme.fontSmall; onClicked: cart.cancelEditing() }
                    }
                }
            }

            RowLayout {
                objectName: "customerRow"
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                Rectangle {
                    Layout.preferredWidth: 30; Layout.preferredHeight: 30
                    radius: 15
                    color: AppTheme.divider
                    Label { anchors.centerIn: parent; visible: cart.hasCustomer; text: cart.customerLetter; font.weight: Font.Bold }
                    StrokeIcon { anchors.centerIn: parent; visible: !cart.hasCustomer; width: 18; height: 18; name: "person"; color: AppTheme.selection }
                    // The avatar and the name open the customer's details, as the button beside them does.
                    TapHandler { onTapped: customerDialog.open() }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                ColumnLayout {
                    objectName: "customerDetails"
                    Layout.fillWidth: true
                    spacing: AppTheme.spacing2xs
                    TapHandler { onTapped: customerDialog.open() }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    Label {
                        objectName: "customerNameLabel"
                        Layout.fillWidth: true
                        text: cart.hasCustomer ? cart.customerName : "Add Customer Details"
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        font.weight: Font.Bold
                    }
                    Label {
                        visible: cart.hasCustomer && cart.customerPhone !== ""
                        Layout.fillWidth: true
                        text: cart.customerPhone
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontCaption
                        color: AppTheme.textSecondary
                    }
                }
                PosButton { objectName: "customerEdit"; implicitWidth: 32; implicitHeight: 28; iconName: cart.hasCustomer ? "pencil" : "chevronRight"; onClicked: customerDialog.open() }
                PosButton { objectName: "customerClear"; visible: cart.hasCustomer; implicitWidth: 32; implicitHeight: 28; iconName: "close"; tint: AppTheme.danger; onClicked: cart.clearCustomer() }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            // The number, the order type's chip, the table button and "Merge Tables" / "Change"
            // in one row when the chip and the button fit whole (a long number giving way), else
            // the button on a line of its own.
            GridLayout {
                id: headerRow
                objectName: "orderHeaderRow"
                readonly property real wanted: headerIcon.Layout.preferredWidth + numberLabel.Layout.minimumWidth
                                               + chipBox.Layout.preferredWidth
                                               + (tableButton.visible ? tableButton.implicitWidth + columnSpacing : 0)
                                               + changeOrMerge.implicitWidth + 4 * columnSpacing
                readonly property bool oneLine: wanted <= width
                Layout.fillWidth: true
                columns: oneLine ? 6 : (tableButton.visible ? 5 : 4)
                columnSpacing: AppTheme.spacingXs
                rowSpacing: AppTheme.spacingXs
                StrokeIcon { id: headerIcon; Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "receipt"; color: AppTheme.selection }
                Label {
                    id: numberLabel
                    objectName: "orderNumberLabel"
                    // A long number gives way, its whole text in the tooltip.
                    // Whole pixels: a layout that rounds the width down would cut the text.
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.minimumWidth: Math.min(Math.ceil(implicitWidth), 100)
                    text: cart.orderNumberText
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                    ToolTip.text: cart.orderNumberTooltip
                    ToolTip.visible: numberHover.hovered
                    HoverHandler { id: numberHover }
                }
                Rectangle {
                    id: chipBox
                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.ceil(chipLabel.implicitWidth) + 14
                    Layout.maximumWidth: Layout.preferredWidth
                    Layout.minimumWidth: Math.min(Layout.preferredWidth, 36)
                    Layout.preferredHeight: 22
                    radius: 11
                    color: AppTheme.lineFaint
                    Label {
                        id: chipLabel
                        objectName: "orderTypeChip"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 14)
                        text: cart.orderTypeChip
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.Bold
                    }
                }
                PosButton {
                    id: tableButton
                    objectName: "tableButton"
                    visible: cart.isDineIn
                    implicitWidth: 30; implicitHeight: 26; iconName: "gear"
                    ToolTip.text: "Select / Change Table"; ToolTip.visible: hovered
                    onClicked: sidebar.tableSelectionRequested()
                }
                Item { Layout.fillWidth: true }
                PosButton {
                    id: changeOrMerge
                    objectName: "changeOrMerge"
                    Layout.columnSpan: headerRow.oneLine ? 1 : headerRow.columns
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.minimumWidth: 44
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    implicitHeight: 26
                    // A compact chip, so that the row holds it whole beside "No Table" at 1440x900.
                    iconSize: 14
                    sidePadding: 8
                    iconName: "swap"
                    text: cart.isDineIn ? "Merge Tables" : "Change"
                    onClicked: cart.isDineIn ? sidebar.tableMergeRequested() : cart.openOrderTypeChooser()
                }
            }

            RowLayout {
                visible: cart.isDineIn
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: "Pax"; font.weight: Font.Bold }
                PosButton { objectName: "paxMinus"; implicitWidth: 30; implicitHeight: 26; iconName: "minus"; onClicked: cart.decreasePax() }
                Label {
                    objectName: "paxCount"
                    Layout.preferredWidth: 30
                    horizontalAlignment: Text.AlignHCenter
                    text: cart.paxCount
                    font.weight: Font.Bold
                    TapHandler { onTapped: paxDialog.open() }
                }
                PosButton { objectName: "paxPlus"; implicitWidth: 30; implicitHeight: 26; iconName: "plus"; onClicked: cart.increasePax() }
            }

            RowLayout {
                visible: cart.isDelivery
                Layout.fillWidth: true
                StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: "moped"; color: AppTheme.selection }
                ComboBox {
                    id: riderChoice
                    objectName: "riderChoice"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: riderChoice }
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 0
                    implicitHeight: 32
                    model: cart.riderEntries
                    textRole: "label"
                    currentIndex: cart.riderIndex
                    onActivated: (i) => cart.chooseRider(i)
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            Item {
                objectName: "cartLinesArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Room for the empty-cart notice, or for a line and the scroll bar beside it.
                Layout.minimumHeight: cart.lines.count === 0 ? 120 : 64
                Layout.preferredHeight: Layout.minimumHeight
                Column {
                    visible: cart.lines.count === 0
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingSm
                    Image { anchors.horizontalCenter: parent.horizontalCenter; width: 70; height: 70; fillMode: Image.PreserveAspectFit; source: "qrc:/qt/qml/Quenmora/assets/business_tools/carts.png" }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No items in cart"; font.weight: Font.Bold }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Select items from the menu to build order"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                ListView {
                    id: lines
                    objectName: "posCartLines"
                    anchors.fill: parent
                    clip: true
                    spacing: AppTheme.spacingXs
                    boundsBehavior: Flickable.StopAtBounds
                    model: cart.lines
                    readonly property bool overflows: contentHeight > height
                    // Shown while the lines overflow, gone the moment they fit: the style would keep
                    // a bar shown by a passing overflow (while the lines are laid out) for seconds,
                    // over the lines' buttons.
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; visible: lines.overflows }
                    delegate: PosCartLine {
                        width: lines.width - (lines.overflows ? 10 : 0)
                        onNoteRequested: {
                            const dialog = noteDialog.ready()
                            dialog.cartIndex = index
                            dialog.open()
                        }
                        onDecreaseRequested: cart.decreaseLine(index)
                        onIncreaseRequested: cart.increaseLine(index)
                        onRemoveRequested: cart.removeLine(index)
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            PosBill { objectName: "posBill"; Layout.fillWidth: true; cart: cart }
        }
    }

    OnDemand { id: noteDialog; sourceComponent: PosNoteDialog {} }
    PosPaxDialog { id: paxDialog }
    PosCustomerModal { id: customerDialog }
}
