pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kit

// The wand's button, its flight to the opponent's hand, and its two dialogs.
Item {
    id: wand

    property var components: ["PowerUpManager"]
    property point buttonCentre
    property point handCentre

    IconButton {
        objectName: "WandButton"
        x: wand.buttonCentre.x - width / 2
        y: wand.buttonCentre.y - height / 2
        width: 108
        height: 108
        glyph: "🪄"

        Rounded {
            x: 72
            y: -14
            width: Math.max(height, count.implicitWidth + 22)
            height: 50
            radius: 25
            color: Theme.gold

            Label { id: count; objectName: "WandCount"; anchors.centerIn: parent; size: 32; color: Theme.goldInk }
        }
    }

    Item {
        id: flight
        objectName: "WandAnimation"

        // From 0 at the button to 1 below the opponent's hand.
        property real travel
        property real sweep
        property real burst

        x: wand.buttonCentre.x + (wand.handCentre.x - wand.buttonCentre.x) * travel + 130 * Math.sin(sweep * 2 * Math.PI)
        y: wand.buttonCentre.y + (wand.handCentre.y + 40 - wand.buttonCentre.y) * travel

        Repeater {
            model: 8

            Picture {
                required property int index
                readonly property real angle: (index / 8 + flight.sweep / 2) * 2 * Math.PI
                readonly property real reach: 70 * flight.travel + 190 * flight.burst

                x: reach * Math.cos(angle) - width / 2
                y: reach * Math.sin(angle) * 0.6 - height / 2 - 30
                width: index % 2 ? 44 : 64
                height: width
                opacity: flight.travel
                glyph: "✨"
            }
        }
        Picture {
            x: -130
            y: -40
            width: 170
            height: 170
            scale: 0.5 + 0.5 * flight.travel
            rotation: 22 * Math.sin(flight.sweep * 4 * Math.PI)
            glyph: "🪄"
        }

        SequentialAnimation {
            objectName: "Wave"
            PropertyAction { target: flight; properties: "sweep,burst"; value: 0 }
            PropertyAction { target: flight; property: "opacity"; value: 1 }
            NumberAnimation { target: flight; property: "travel"; from: 0; to: 1; duration: 900; easing.type: Easing.InOutCubic }
            NumberAnimation { target: flight; property: "sweep"; to: 2; duration: 2000; easing.type: Easing.InOutSine }
            NumberAnimation { target: flight; property: "burst"; to: 1; duration: 450; easing.type: Easing.OutCubic }
            NumberAnimation { target: flight; property: "opacity"; to: 0; duration: 450 }
        }
    }

    WandDialog {
        objectName: "WandTutorial"
        titleKey: "MAGIC_WAND"

        Button { objectName: "WandTutorialButton"; key: "TRY_NOW"; Layout.fillWidth: true; implicitHeight: 140 }
    }
    WandDialog {
        objectName: "NoWands"
        titleKey: "NO_WANDS"

        Button { objectName: "WandAdButton"; readonly property string origin: "Wand"; glyph: "🎬"; Layout.fillWidth: true; implicitHeight: 140 }
        Button { objectName: "WandShopButton"; key: "STORE"; color: Theme.blue; Layout.fillWidth: true; implicitHeight: 140 }
        Button { objectName: "CloseNoWandsButton"; key: "BACK"; color: Theme.slate; Layout.fillWidth: true; implicitHeight: 140 }
    }
}
