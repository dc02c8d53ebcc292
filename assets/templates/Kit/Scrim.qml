import QtQuick

// Dims what lies beneath, and keeps the pointer from it.
Bleed {
    Rectangle { anchors.fill: parent; color: "#b3050f1a" }
    MouseArea { anchors.fill: parent; onWheel: wheel => wheel.accepted = true }
}
