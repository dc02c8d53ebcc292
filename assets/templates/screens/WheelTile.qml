import QtQuick
import Kit

// The home screen's way to the prize wheel, with the spins left or the time until the next ones.
Item {
    readonly property var components: ["SpinnerButtonController"]

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    TileButton {
        id: tile
        objectName: "WheelButton"
        glyph: "🎡"
        key: "SPINNER"

        Badge {
            objectName: "CounterContainer"
            x: 106
            y: -18
            width: 56
            height: 56

            Label { objectName: "SpinCountLabel"; anchors.fill: parent; anchors.margins: 4; size: 32 }
        }
        TileTimer { objectName: "TimerContainer" }
    }
}
