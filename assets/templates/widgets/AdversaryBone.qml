import QtQuick
import Kit
import "../table"

Item {
    id: bone

    property var components: ["UIAdversaryBone"]
    property bool isUp
    readonly property BoneTray tray: parent as BoneTray
    // From 1, face down, to -1, face up.
    property real turn: isUp ? -1 : 1

    width: tray ? tray.slotWidth : 56
    height: 2 * width
    transform: Scale { origin.x: bone.width / 2; xScale: Math.abs(bone.turn) }
    Behavior on turn { enabled: bone.turn > 0; NumberAnimation { duration: 400; easing.type: Easing.InOutSine } }

    Picture { objectName: "Down"; anchors.fill: parent; drawnSize: Qt.size(56, 112); visible: bone.turn >= 0 }
    Picture { objectName: "Up"; anchors.fill: parent; drawnSize: Qt.size(56, 112); visible: bone.turn < 0 }
}
