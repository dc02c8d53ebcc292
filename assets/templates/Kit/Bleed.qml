import QtQuick

// Covers its canvas-sized parent and what the window shows around it.
Item {
    x: -Stage.bleedX
    y: -Stage.bleedY
    width: parent ? parent.width + 2 * Stage.bleedX : 0
    height: parent ? parent.height + 2 * Stage.bleedY : 0
}
