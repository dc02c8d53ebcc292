import QtQuick
import Kit

Picture {
    readonly property var components: ["FlyingObject"]

    source: "qrc:/ui/art/wand.svg"
}
