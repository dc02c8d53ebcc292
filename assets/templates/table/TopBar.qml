import QtQuick
import Kit

Item {
    id: bar

    property var components: ["UITopPanel", "TurnTimer"]

    height: 270

    Rectangle { x: -Stage.bleedX; y: -Stage.bleedY; width: bar.width + 2 * Stage.bleedX; height: bar.height + Stage.bleedY; color: Theme.glass }
    IconButton { objectName: "BackButton"; x: 24; y: 14; width: 88; height: 88; icon: "qrc:/ui/art/back.svg" }
    IconButton { objectName: "SettingsButton"; x: bar.width - 112; y: 14; width: 88; height: 88; glyph: "⚙️" }
    // The mode and the round are words, and read the way that the language does.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 32
        spacing: 18
        LayoutMirroring.enabled: Stage.mirrored
        Label { objectName: "Mode"; size: 36 }
        Label { text: "·"; size: 36 }
        Label { objectName: "Round"; size: 36 }
    }

    Seat { objectName: "P1Seat"; x: 36; y: 112; width: score.x - x - 14 }
    Seat { objectName: "P2Seat"; x: score.x + score.width + 14; y: 112; width: bar.width - 36 - x; mirrored: true }
    Pill {
        id: score
        x: (bar.width - width) / 2
        y: 126
        width: 272
        height: 110
        radius: Theme.radius

        Label { objectName: "P1Score"; x: 12; width: 108; height: 104; size: 62 }
        Label { width: parent.width; height: 98; text: ":"; size: 62 }
        Label { objectName: "P2Score"; x: 152; width: 108; height: 104; size: 62 }
    }

    // The points of a move in All Fives fly from the table to their scorer's total.
    Slab {
        id: fives
        objectName: "Fives"

        property real goalX

        function player1() { goalX = score.x + 66 - width / 2; flight.restart() }
        function player2() { goalX = score.x + 206 - width / 2; flight.restart() }

        width: 240
        height: 150
        opacity: 0

        Label { anchors.fill: parent; size: 84; color: Theme.goldInk }
    }
    SequentialAnimation {
        id: flight
        PropertyAction { target: fives; property: "x"; value: (bar.width - fives.width) / 2 }
        PropertyAction { target: fives; property: "y"; value: 520 }
        PropertyAction { target: fives; property: "opacity"; value: 1 }
        NumberAnimation { target: fives; property: "scale"; from: 0; to: 1; duration: 250; easing.type: Easing.OutBack }
        PauseAnimation { duration: 400 }
        ParallelAnimation {
            NumberAnimation { target: fives; property: "x"; to: fives.goalX; duration: 350; easing.type: Easing.InQuad }
            NumberAnimation { target: fives; property: "y"; to: 106; duration: 350; easing.type: Easing.InQuad }
            NumberAnimation { target: fives; property: "scale"; to: 0.3; duration: 350; easing.type: Easing.InQuad }
        }
        PropertyAction { target: fives; property: "opacity"; value: 0 }
    }
}
