import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The saved drafts: resume one into the cart, or delete it.
Drawer {
    id: sheet
    objectName: "posDraftsSheet"
    PopupStack.member: true
    edge: Qt.RightEdge
    parent: Overlay.overlay
    width: parent && parent.width > 500 ? 420 : (parent ? parent.width * 0.9 : 420)
    height: parent ? parent.height : 600

    PosDraftsModel {
        id: dm
        onCloseRequested: sheet.close()
        onDiscardAsked: (question) => { confirmDiscard.question = question; confirmDiscard.open() }
    }
    // Items not sent to the kitchen leave the cart only once the cashier confirms it.
    AdminConfirmDialog {
        id: confirmDiscard
        objectName: "confirmCartDiscard"
        titleText: "Empty the Cart?"
        actionText: "Resume Draft"
        iconName: "draft"
        onAccepted: dm.resumeAnyway()
    }

    // A draft is deleted only once the cashier confirms it.
    AdminConfirmDialog {
        id: confirmDelete
        objectName: "confirmDraftDelete"
        property string draftId
        function openFor(id, text) {
            draftId = id
            question = text
            open()
        }
        titleText: "Delete Draft"
        actionText: "Delete"
        onAccepted: dm.removeDraft(draftId)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacingLg
        RowLayout {
            objectName: "draftsHeader"
            Layout.fillWidth: true
            StrokeIcon { width: 22; height: 22; name: "draft"; color: AppTheme.amber500 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.fillWidth: true; elide: Text.ElideRight; text: "Saved Drafts"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
                Label { Layout.fillWidth: true; elide: Text.ElideRight; text: "Resume or delete saved orders"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            PosButton { objectName: "draftsClose"; implicitWidth: 32; implicitHeight: 30; iconName: "close"; onClicked: sheet.close() }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label { anchors.centerIn: parent; visible: list.count === 0; text: "No draft orders found"; color: AppTheme.textSecondary }
            ListView {
                id: list
                anchors.fill: parent
                clip: true
                spacing: AppTheme.spacingXl
                // Cards are made while the sheet shows: closed, it makes none as the drafts change.
                model: sheet.visible ? dm.cards : null
                delegate: Rectangle {
                    required property var modelData
                    objectName: "draft_" + modelData.number
                    width: list.width
                    height: 96
                    radius: AppTheme.radiusXl
                    border.color: AppTheme.divider
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingLg
                        spacing: AppTheme.spacingXs
                        RowLayout {
                            Label { text: modelData.number; font.weight: Font.ExtraBold }
                            Label { text: modelData.typeBadge; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.selection }
                            Item { Layout.fillWidth: true }
                            PosButton {
                                objectName: "deleteDraft"
                                implicitWidth: 30; implicitHeight: 28
                                iconName: "trash"; tint: AppTheme.danger
                                ToolTip.text: "Delete Draft"; ToolTip.visible: hovered
                                onClicked: confirmDelete.openFor(modelData.id, modelData.deleteQuestion)
                            }
                            PosButton { objectName: "resume"; implicitHeight: 28; filled: true; text: "Resume"; onClicked: dm.resume(modelData.row) }
                        }
                        Label { text: modelData.savedText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        Label { visible: modelData.tableText !== ""; text: modelData.tableText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.emerald500 }
                    }
                }
            }
        }
    }
}
