pragma Singleton
import QtQuick

// The palettes and the measures that every screen shares.
QtObject {
    readonly property bool dusk: Stage.paletteName === "dusk"

    readonly property color menuLight: dusk ? "#6a4aa8" : "#1f6d86"
    readonly property color menuDark: dusk ? "#1c1238" : "#0b2236"
    readonly property color feltLight: "#23906b"
    readonly property color feltDark: "#0a3a2e"
    readonly property color card: dusk ? "#f8f1ff" : "#fff7e6"
    readonly property color cardInset: dusk ? "#e7dbf7" : "#f1e6c9"
    readonly property color ink: dusk ? "#33235c" : "#1f3550"
    readonly property color inkSoft: dusk ? "#7a6c9c" : "#6c7b90"
    readonly property color light: "#fffdf6"
    readonly property color lightSoft: "#bfffffff"
    readonly property color highlight: "#ffd45e"

    readonly property color gold: dusk ? "#ffa45c" : "#ffb92e"
    readonly property color goldInk: "#4a2a00"
    readonly property color green: dusk ? "#22a69a" : "#2fa56b"
    readonly property color blue: dusk ? "#7d63e0" : "#3486d6"
    readonly property color slate: dusk ? "#6b5f8f" : "#526b8c"
    readonly property color alert: "#e8493f"

    // Dark glass over a backdrop, and its rim.
    readonly property color glass: "#59041220"
    readonly property color rim: "#2effffff"
    readonly property color shadow: "#40000000"

    readonly property string font: "Quicksand"
    readonly property int radius: 44
    readonly property int margin: 48
    readonly property int gap: 28
    readonly property int transition: 240
    // The least width and height of something that a finger is to hit.
    readonly property int touchTarget: 84
}
