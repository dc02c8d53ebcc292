import QtQuick
import Kit

// Opens a developer tool from the edge of the screen, at three quick taps.
IconButton {
    property var components: ["MultiTapButton"]

    x: -12
    implicitWidth: 84
    implicitHeight: 84
    opacity: 0.7
}
