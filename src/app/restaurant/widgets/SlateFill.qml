import QtQuick

// The slate gradient of the floor screens' filled controls (#3A5463 to #1A2A31).
Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#3A5463" }
        GradientStop { position: 1; color: "#1A2A31" }
    }
}
