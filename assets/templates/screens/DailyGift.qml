import QtQuick
import Kit

// The home screen's gift, which wiggles when it is taken and shows a countdown until the next.
Item {
    id: gift

    readonly property var components: ["DailyRewardView"]
    property bool unlocked

    function claimed() { wiggle.restart() }
    function claimed_Off() { wiggle.complete() }

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    TileButton {
        id: tile
        objectName: "GiftButton"
        glyph: "🎁"
        key: "GIFT"
        interactable: gift.unlocked

        Badge { objectName: "GiftAvailableLabel"; x: 116; y: -10 }
        TileTimer { objectName: "GiftNotAvailableLabel" }
    }

    SequentialAnimation {
        id: wiggle
        loops: 2
        NumberAnimation { target: tile; property: "rotation"; to: -8; duration: 70 }
        NumberAnimation { target: tile; property: "rotation"; to: 8; duration: 120 }
        NumberAnimation { target: tile; property: "rotation"; to: 0; duration: 70 }
    }
}
