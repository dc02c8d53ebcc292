import QtQuick
import Kit

// A bone in an illustration. `first` is its left or its upper half.
Item {
    id: bone

    property int first
    property int second
    property bool upright
    property bool faceDown
    property int theme
    property real half: 84
    readonly property int high: Math.max(first, second)
    readonly property int kind: high * (high + 1) / 2 + Math.min(first, second)

    width: upright ? half : 2 * half
    height: upright ? 2 * half : half

    Picture {
        anchors.centerIn: parent
        width: bone.half
        height: 2 * bone.half
        rotation: (bone.upright ? 0 : -90) + (bone.first >= bone.second ? 0 : 180)
        source: "qrc:/bones/bones/" + bone.theme + "/" + (bone.faceDown ? "back" : bone.kind) + ".svg"
    }
}
