import QtQuick
import Kit

Item {
    id: marker
    objectName: "EndMarker"

    property var components: ["BoneHighlightRenderer"]
    property bool red
    readonly property color color: red ? Theme.alert : Theme.highlight

    width: 170
    height: 260

    Rounded {
        anchors.centerIn: parent
        width: 128
        height: 236
        radius: 26
        color: Qt.alpha(marker.color, 0.3)
        border.color: marker.color
        border.width: 10
        SequentialAnimation on scale {
            running: marker.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 1.08; duration: 450; easing.type: Easing.InOutSine }
            NumberAnimation { to: 1; duration: 450; easing.type: Easing.InOutSine }
        }
    }
    Rounded {
        objectName: "Pin"
        anchors.centerIn: parent
        width: 96
        height: 96
        radius: 48
        color: Theme.ink
        border.color: marker.color
        border.width: 6

        Label { objectName: "Sum"; anchors.fill: parent; size: 52 }
    }
}
