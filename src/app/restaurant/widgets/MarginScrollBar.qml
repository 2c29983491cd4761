import QtQuick
import QtQuick.Controls

// A list's vertical scroll bar drawn in the margin to the list's right, never over its header
// or its rows; as wide as that margin allows. Set as the list's ScrollBar.vertical with the
// list as `view`.
ScrollBar {
    required property Item view
    parent: view ? view.parent : null
    anchors.top: view ? view.top : undefined
    anchors.bottom: view ? view.bottom : undefined
    anchors.left: view ? view.right : undefined
    width: view && parent ? Math.max(0, Math.min(implicitWidth, parent.width - view.x - view.width)) : 0
    policy: ScrollBar.AsNeeded
}
