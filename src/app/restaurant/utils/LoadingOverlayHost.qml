import QtQuick
import QtQuick.Controls
import Quenmora

// The loading overlay over every screen: a spinner with a text while an operation runs,
// then a short success or error notice.
Popup {
    id: host
    PopupStack.member: true
    readonly property var overlay: RestaurantLoadingOverlay
    parent: Overlay.overlay
    z: 90000
    anchors.centerIn: parent
    // Input stays free: a print or a connection runs while the screens remain usable.
    modal: false
    dim: false
    closePolicy: Popup.NoAutoClose
    visible: overlay.state !== RestaurantLoadingOverlay.Hidden
    padding: AppTheme.spacing6xl
    background: Rectangle {
        radius: AppTheme.radius4xl
        color: "white"
        border.color: AppTheme.divider
    }
    contentItem: Column {
        spacing: AppTheme.spacingXl
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: host.overlay.state === RestaurantLoadingOverlay.Loading
            running: visible
        }
        StrokeIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 40
            visible: host.overlay.state === RestaurantLoadingOverlay.Success
                     || host.overlay.state === RestaurantLoadingOverlay.Error
            name: host.overlay.state === RestaurantLoadingOverlay.Success ? "checkCircle" : "close"
            color: host.overlay.state === RestaurantLoadingOverlay.Success ? AppTheme.emerald500 : AppTheme.danger
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: host.overlay.message
            font.family: AppTheme.titleFont
            font.weight: Font.DemiBold
            color: AppTheme.textPrimary
        }
    }
}
