import QtQuick
import QtQuick.Controls
import Quenmora

// A filter dropdown of the audit reports: as wide as its longest option (180 to 320), so that
// the shown option is never cut; the shown entry comes from the view model, a choice goes back
// through chosen().
ComboBox {
    id: choice
    PopupStack.member: true
    property int shownIndex: 0
    signal chosen(string option)
    // The width its longest option needs, whole pixels.
    readonly property real widestOption: {
        let widest = 0
        const options = choice.model || []
        for (let i = 0; i < options.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(options[i]))
        return Math.ceil(widest)
    }
    implicitHeight: 38
    width: Math.min(320, Math.max(180, widestOption + leftPadding + rightPadding
                                       + (contentItem ? contentItem.leftPadding + contentItem.rightPadding : 0) + 2))
    topInset: 0; bottomInset: 0
    font.pixelSize: AppTheme.fontBody
    currentIndex: shownIndex
    onActivated: index => {
        choice.chosen(model[index])
        currentIndex = Qt.binding(() => choice.shownIndex)
    }
    FontMetrics { id: metrics; font: choice.font }
    delegate: DropDownEntry { comboBox: choice; font.pixelSize: AppTheme.fontBody }
}
