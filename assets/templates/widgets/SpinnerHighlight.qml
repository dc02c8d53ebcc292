import QtQuick
import Kit

Rounded {
    id: glow

    property var components: ["SpinnerHighlightRenderer"]

    z: -1
    width: 136
    height: 244
    radius: 28
    color: Theme.highlight

    SequentialAnimation on opacity {
        running: glow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0.95; to: 0.45; duration: 1100; easing.type: Easing.InOutSine }
        NumberAnimation { to: 0.95; duration: 1100; easing.type: Easing.InOutSine }
    }
}
