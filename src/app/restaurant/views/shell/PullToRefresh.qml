import QtQuick
import QtQuick.Controls
import Quenmora

// A vertical scroll area without scroll bars; with a refresh kind, pulling it down past the
// threshold starts that refresh and shows a spinner until it completes.
Flickable {
    id: flick
    default property alias body: column.data
    property bool alwaysScrollable: false
    property int refreshKind: RestaurantMainRouter.None
    property bool refreshing: false
    readonly property real threshold: 70

    contentWidth: width
    contentHeight: column.implicitHeight + 20
    clip: true
    boundsBehavior: alwaysScrollable || refreshKind !== RestaurantMainRouter.None
                    ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    interactive: alwaysScrollable || contentHeight > height || refreshKind !== RestaurantMainRouter.None

    Column {
        id: column
        width: flick.width
    }

    onDragEnded: {
        if (refreshKind !== RestaurantMainRouter.None && !refreshing && contentY < -threshold) {
            refreshing = true
            RestaurantShellModel.refresh(refreshKind, function() { flick.refreshing = false })
        }
    }

    BusyIndicator {
        objectName: "refreshIndicator"
        parent: flick
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: 34; height: 34
        running: flick.refreshing
        visible: flick.refreshing || flick.contentY < -20
        opacity: flick.refreshing ? 1 : Math.min(1, -flick.contentY / flick.threshold)
    }
}
