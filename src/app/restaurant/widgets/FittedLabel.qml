import QtQuick
import QtQuick.Controls

// A one-line label as wide as its text, cut with an ellipsis beyond maximumWidth. Its natural
// width is measured apart from the label: a cut label's own implicit width can stay at the cut
// width after its font or text changes, which would keep it cut.
Label {
    id: label
    property real maximumWidth: Infinity
    readonly property real naturalWidth: Math.ceil(metrics.advanceWidth) + 1
    width: Math.min(naturalWidth, Math.max(0, maximumWidth))
    elide: Text.ElideRight
    TextMetrics { id: metrics; font: label.font; text: label.text }
}
