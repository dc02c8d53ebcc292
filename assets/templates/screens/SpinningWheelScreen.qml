pragma ComponentBehavior: Bound

import QtQuick
import Kit

ScreenRoot {
    components: ["UISpinningWheelScreen"]

    Header { key: "SPINNER" }

    Item {
        id: frame

        // The bulbs light in turn while this counts up.
        property int flash

        function onSpinCompleted() { lights.restart() }

        objectName: "WheelFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 400
        width: Math.min(960, parent.width - 2 * Theme.margin)
        height: width

        Rounded { y: 30; width: frame.width; height: width; radius: width / 2; color: Theme.shadow }
        Rounded { y: 14; width: frame.width; height: width; radius: width / 2; color: Qt.darker(Theme.gold, 1.42) }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(Theme.gold, 1.2) }
                GradientStop { position: 1; color: Theme.gold }
            }
        }
        Repeater {
            model: 24

            Rounded {
                required property int index

                x: frame.width / 2 + (frame.width / 2 - 26) * Math.sin(index * Math.PI / 12) - width / 2
                y: frame.height / 2 - (frame.height / 2 - 26) * Math.cos(index * Math.PI / 12) - height / 2
                width: 26
                height: 26
                radius: 13
                color: (index + frame.flash) % 2 === 0 ? Theme.light : Qt.darker(Theme.gold, 1.3)
            }
        }
        Picture {
            objectName: "Wheel"
            anchors.fill: parent
            anchors.margins: 52
            source: "qrc:/ui/art/wheel.svg"

            WheelSector { number: 0 }
            WheelSector { number: 1 }
            WheelSector { number: 2 }
            WheelSector { number: 3 }
            WheelSector { number: 4 }
            WheelSector { number: 5 }
            WheelSector { number: 6 }
            WheelSector { number: 7 }
        }
        Rounded {
            anchors.centerIn: parent
            width: 190
            height: 190
            radius: 95
            color: Theme.ink
            border.color: Theme.gold
            border.width: 14

            Picture { anchors.centerIn: parent; width: 110; height: 110; source: "qrc:/ui/art/star.svg" }
        }
        Picture { anchors.horizontalCenter: parent.horizontalCenter; y: -68; width: 110; height: 154; source: "qrc:/ui/art/pointer.svg" }

        NumberAnimation { id: lights; target: frame; property: "flash"; from: 0; to: 12; duration: 2000 }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1460
        spacing: 32

        Label { objectName: "SpinnerCountLabel"; width: 820; height: 70; size: 48 }
        Button { objectName: "SpinButton"; height: 182; color: Theme.gold }
        Button { objectName: "RewardAdButton"; height: 182; glyph: "🎬"; readonly property string origin: "SpinningWheelScreen" }
        Pill {
            objectName: "AvailableCountdownContainer"
            width: 820
            height: 240

            Label { y: 32; width: parent.width; height: 60; size: 44; color: Theme.lightSoft; key: "AVAILABLE_IN" }
            Label { objectName: "CountdownLabel"; y: 96; width: parent.width; height: 116; size: 96; color: Theme.highlight }
        }
    }
}
