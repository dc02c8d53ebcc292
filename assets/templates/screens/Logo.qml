import QtQuick
import Kit

// Three fanned bones above the game's name.
Item {
    implicitWidth: 700
    implicitHeight: 590

    Picture { x: 110; y: 52; width: 158; height: 316; rotation: -24; source: "qrc:/bones/bones/0/18.svg" }
    Picture { x: 271; y: 0; width: 158; height: 316; source: "qrc:/bones/bones/0/27.svg" }
    Picture { x: 432; y: 52; width: 158; height: 316; rotation: 24; source: "qrc:/bones/bones/0/11.svg" }
    Label { x: 0; y: 398; width: parent.width; size: 152; key: "PIPSTONE"; color: Theme.shadow }
    Label { x: 0; y: 390; width: parent.width; size: 152; key: "PIPSTONE" }
}
