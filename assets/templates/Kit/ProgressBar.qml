import QtQuick

// Shows `value`, from 0 to 1.
Rounded {
    id: bar

    property real value
    property color fillColor: Theme.gold

    implicitWidth: 250
    implicitHeight: 26
    radius: height / 2
    color: Theme.shadow

    Rounded {
        visible: bar.value > 0
        // It fills the way that the language reads.
        anchors.left: parent.left
        width: Math.max(bar.height, bar.width * Math.min(bar.value, 1))
        height: bar.height
        radius: bar.radius
        color: bar.fillColor
    }
}
