import QtQuick
import Quenmora

// The slate gradient of the floor screens' filled controls (selection to primary).
Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.selection }
        GradientStop { position: 1; color: AppTheme.primary }
    }
}
