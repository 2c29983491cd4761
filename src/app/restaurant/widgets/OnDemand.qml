import QtQuick

// A part of a screen made the first time it is asked for (a sheet or a dialog at its first
// opening) and kept from then on, so that the screen opens without building what it may never
// show. Its component is given as sourceComponent; ready() makes it if need be and returns it.
Loader {
    active: false
    function ready() {
        active = true
        return item
    }
}
