import QtQuick
import "../table"

Item {
    id: slot

    property var components: ["UIBoneContainer"]
    readonly property BoneTray tray: parent as BoneTray

    width: tray ? tray.slotWidth : 100
    height: 2 * width
    // Half of each gap beside the slot is its own as well, which makes a narrow bone a touch target wide enough.
    containmentMask: reach

    Item {
        id: reach
        x: slot.tray ? -slot.tray.columnSpacing / 2 : 0
        width: slot.width - 2 * x
        height: slot.height
    }
    transform: Translate {
        y: slot.tray && slot.enabled ? -slot.tray.lift : 0
        Behavior on y { NumberAnimation { duration: 120 } }
    }
}
