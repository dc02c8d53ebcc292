import QtQuick
import Kit

// A card that fills a screen below its header.
Card {
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: 224
    width: Math.min(parent ? parent.width - 2 * Theme.margin : 0, 984)
    height: parent ? parent.height - y - Theme.margin : 0
}
