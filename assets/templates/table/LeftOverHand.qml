import QtQuick
import Kit

// What one player still held when the round ended, and its pips.
Item {
    id: hand

    property int sum

    height: 300

    // Nearly opaque, so that the board behind does not show through the hand.
    Pill { anchors.fill: parent; radius: 56; color: "#f0061a20" }
    BoneTray {
        id: bones
        objectName: "Bones"
        x: 28 + (roomWidth - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        roomWidth: hand.width - 236
        roomHeight: 250
        largestSlot: 104
        mostInOneRow: 8
    }
    Label { x: hand.width - 196; y: 62; width: 172; height: 50; size: 32; key: "ON_HAND"; color: Theme.lightSoft }
    Label { x: hand.width - 196; y: 110; width: 172; height: 120; size: 96; text: hand.sum }
}
