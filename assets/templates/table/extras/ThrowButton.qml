import QtQuick
import Kit

Tappable {
    id: button

    property var components: ["ProjectileButton"]
    // Tomato, Egg or Rose.
    property string kind: "Tomato"
    property alias glyph: picture.glyph

    objectName: "Throw" + kind
    width: 272
    height: 124

    Slab {
        anchors.fill: parent
        color: Theme.blue
        radius: 32
        sunk: button.pressed

        Picture { id: picture; x: 18; anchors.verticalCenter: parent.verticalCenter; width: 88; height: 88 }
        Picture { x: 118; anchors.verticalCenter: parent.verticalCenter; width: 44; height: 44; source: "qrc:/ui/art/coin.svg" }
        Label { objectName: "ThrowCost"; x: 168; width: 90; height: parent.height; size: 38; horizontalAlignment: Text.AlignLeft }
    }
}
