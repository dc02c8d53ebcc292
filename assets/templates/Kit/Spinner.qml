import QtQuick

// Three dots that pulse while something loads.
Row {
    id: spinner

    property color color: Theme.gold
    property real phase

    spacing: 22

    component Dot: Rounded {
        property real phase
        width: 40
        height: 40
        radius: 20
        scale: 0.75 + 0.25 * Math.sin(phase * 2 * Math.PI)
    }

    Dot { color: spinner.color; phase: spinner.phase }
    Dot { color: spinner.color; phase: spinner.phase - 0.18 }
    Dot { color: spinner.color; phase: spinner.phase - 0.36 }
    NumberAnimation on phase { from: 0; to: 1; duration: 900; loops: Animation.Infinite; running: spinner.visible }
}
