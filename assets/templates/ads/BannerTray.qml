import QtQuick
import Kit

// The strip that is kept free for the banner, out to the window's edges.
Rectangle {
    property real reserved

    visible: reserved > 0
    x: -Stage.bleedX
    y: parent ? parent.height - reserved : 0
    z: -2
    width: parent ? parent.width + 2 * Stage.bleedX : 0
    height: reserved + Stage.bleedY
    color: Theme.menuDark

    MouseArea { anchors.fill: parent }
}
