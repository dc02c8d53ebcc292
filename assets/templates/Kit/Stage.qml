pragma Singleton
import QtQuick

// What the engine knows about the window around the canvas.
QtObject {
    // qmllint disable unqualified
    readonly property real pixelScale: stageMetrics.pixelScale
    // How far the window reaches beyond the canvas on each side.
    readonly property real bleedX: stageMetrics.bleedX
    readonly property real bleedY: stageMetrics.bleedY
    readonly property string paletteName: stageMetrics.palette
    readonly property string backdrop: stageMetrics.backdrop
    // Whether the language reads from right to left, so that the menus are laid out that way too.
    readonly property bool mirrored: stageMetrics.mirrored
    // qmllint enable unqualified
}
