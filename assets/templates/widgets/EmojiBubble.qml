import QtQuick
import Kit
import "../table/extras"

Bubble {
    property var components: ["UIEmojiBubble"]

    Picture { objectName: "BubbleEmoji"; anchors.centerIn: parent; width: 116; height: 116 }
}
