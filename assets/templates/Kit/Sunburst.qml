import QtQuick

// A glow with rays, behind something that the player has won.
Picture {
    implicitWidth: 520
    implicitHeight: implicitWidth
    source: "qrc:/ui/art/rays.svg"
}
