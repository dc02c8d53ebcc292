import QtQuick

// A raised block of colour, whose face sinks when it is pressed. Its children lie on the face.
Item {
    id: slab

    default property alias content: face.data
    property color color: Theme.gold
    property real radius: Math.min(Theme.radius, height / 2 - depth)
    property real depth: 12
    property bool sunk

    Rounded { anchors.fill: base; anchors.topMargin: 12; anchors.bottomMargin: -10; radius: slab.radius; color: "#30000000" }
    Rounded { id: base; y: slab.depth; width: slab.width; height: slab.height - slab.depth; radius: slab.radius; color: Qt.darker(slab.color, 1.42) }
    Rectangle {
        id: face
        y: slab.sunk ? slab.depth - 3 : 0
        width: slab.width
        height: slab.height - slab.depth
        radius: slab.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(slab.color, 1.16) }
            GradientStop { position: 1; color: slab.color }
        }
    }
}
