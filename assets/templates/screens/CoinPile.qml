import QtQuick
import Kit

// A heap of coins in a glow.
Item {
    implicitWidth: 520
    implicitHeight: 380

    Sunburst { anchors.centerIn: parent; width: 500; height: 500 }
    Picture { x: 92; y: 140; width: 170; height: 170; rotation: -16; source: "qrc:/ui/art/coin.svg" }
    Picture { x: 258; y: 140; width: 170; height: 170; rotation: 16; source: "qrc:/ui/art/coin.svg" }
    Picture { x: 145; y: 62; width: 230; height: 230; source: "qrc:/ui/art/coin.svg" }
}
