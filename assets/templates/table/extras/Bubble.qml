import QtQuick
import Kit

// A speech bubble whose tail points up at a portrait on the left, or on the right when it is mirrored.
Item {
    id: bubble

    default property alias content: face.data
    property bool mirrored
    property real preferredWidth: 156
    property real preferredHeight: 164
    // Both run between 0 and 1: the first as the bubble appears, the second as it gives its room back.
    property real unfolded: 1
    property real remaining: 1

    width: parent ? parent.width : 0
    height: preferredHeight * remaining

    Item {
        x: bubble.mirrored ? bubble.width - width : 0
        width: bubble.preferredWidth
        height: bubble.preferredHeight
        scale: bubble.remaining
        transformOrigin: bubble.mirrored ? Item.TopRight : Item.TopLeft
        transform: Scale { yScale: bubble.unfolded }

        Rounded { anchors.fill: face; anchors.topMargin: 8; anchors.bottomMargin: -8; radius: face.radius; color: Theme.shadow }
        Rounded { x: (bubble.mirrored ? parent.width - 78 : 78) - 20; y: 2; width: 40; height: 40; radius: 6; rotation: 45; antialiasing: true; color: Theme.card }
        Rounded { id: face; y: 14; width: parent.width; height: parent.height - 28; radius: 40; color: Theme.card }
    }
}
