import QtQuick
import QtQuick.Controls

// A button whose text keeps the letter case it is written in (the style sets button texts in
// capitals).
Button {
    font.capitalization: Font.MixedCase
}
