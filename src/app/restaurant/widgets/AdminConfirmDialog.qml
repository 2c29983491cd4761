import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A confirmation of the administration screens: a title, a question, "Cancel" and a red action
// button; accepted() follows the action, after the dialog closed.
Dialog {
    id: dialog
    PopupStack.member: true
    property string titleText
    property string question
    property string actionText: "Delete"
    property string iconName: "trash"
    signal accepted()
    // One confirmation per opening: a tap while the dialog closes sends nothing more.
    RestaurantSubmission { id: once }
    onAboutToShow: once.restart()
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, parent ? parent.width - 48 : 440)
    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 14 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: 19
            color: AppTheme.red100
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: dialog.iconName; color: AppTheme.danger }
        }
        Label {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.fillWidth: true
            text: dialog.titleText
            color: AppTheme.danger
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
            elide: Text.ElideRight
        }
    }
    Label {
        objectName: "confirmQuestion"
        width: parent ? parent.width : 380
        text: dialog.question
        wrapMode: Text.Wrap
        color: AppTheme.textSecondary
        font.family: AppTheme.bodyFont
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "confirmAction"
            OneTap.writes: true
            text: dialog.actionText
            kind: "filled"
            accent: AppTheme.danger
            active: !once.busy
            onClicked: {
                if (!once.begin())
                    return
                dialog.close()
                dialog.accepted()
            }
        }
        AdminButton {
            objectName: "confirmCancel"
            text: "Cancel"
            kind: "plain"
            onClicked: dialog.close()
        }
    }
}
