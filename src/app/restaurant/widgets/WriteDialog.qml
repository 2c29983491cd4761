import QtQuick
import QtQuick.Controls
import Quenmora

// A dialog whose acceptance writes: confirmed() follows the first acceptance of each opening, so
// that a tap on its button while it closes sends nothing more.
Dialog {
    id: dialog
    PopupStack.member: true
    signal confirmed()
    RestaurantSubmission { id: once }
    onAboutToShow: once.restart()
    onAccepted: {
        if (once.begin())
            dialog.confirmed()
    }
}
