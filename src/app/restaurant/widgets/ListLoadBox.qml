import QtQuick
import Quenmora

// How a list's loads went (ListLoadNotice): after a failure, what failed with "Retry", where the
// list would be, or above a list from before, marked as not current (amber). Hidden otherwise.
LoadErrorBox {
    id: box
    required property var notice
    objectName: "listLoadNotice"
    visible: notice.shown
    text: notice.text
    warning: notice.stale
}
