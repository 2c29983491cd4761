import QtQuick
import Quenmora

// One of each kind of shape the sign-in draws (plain and rounded fills with a border, a gradient,
// text in both faces, a picture with and without mipmaps, a painted picture), under a cover of
// the window's colour. Shown for one frame while the entry screen is read, so that the graphics
// driver prepares its programs for them then rather than in the sign-in's first frame.
Item {
    objectName: "pipelineWarmUp"
    width: 160
    height: 160

    Rectangle { width: 40; height: 20; color: "#334155" }
    Rectangle {
        y: 24; width: 40; height: 20; radius: 6
        color: "#80334155"; border.color: "#CBD5E1"; antialiasing: true
    }
    Rectangle {
        y: 48; width: 40; height: 20; radius: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "#F59E0B" }
            GradientStop { position: 1; color: "#D97706" }
        }
    }
    Text { y: 72; text: "Sign In"; font.family: AppTheme.titleFont; font.weight: Font.ExtraBold; font.pixelSize: 28; color: "white" }
    Text { y: 108; text: "Email"; font.family: AppTheme.bodyFont; font.pixelSize: 13; color: Qt.rgba(1, 1, 1, 0.65) }
    Image { x: 48; width: 36; height: 36; source: "qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png"; mipmap: true }
    Image { x: 48; y: 40; width: 36; height: 36; source: "qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png" }
    SoftShadow { x: 90; width: 60; height: 60; radius: 8; blur: 6 }

    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
}
