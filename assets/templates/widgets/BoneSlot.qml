import QtQuick
import "../table"

Item {
    id: slot

    property var components: ["UIBoneContainer"]
    readonly property BoneTray tray: parent as BoneTray

    width: tray ? tray.slotWidth : 100
    height: 2 * width
    transform: Translate {
        y: slot.tray && slot.enabled ? -slot.tray.lift : 0
        Behavior on y { NumberAnimation { duration: 120 } }
    }
}
