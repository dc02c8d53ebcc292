import QtQuick
import Kit

// The prize of one sector, laid on the wheel that is its parent. Even sectors pay coins, odd ones wands.
Item {
    id: sector

    property int number
    readonly property bool paysCoins: number % 2 === 0
    readonly property real radians: number * Math.PI / 4

    function winningPrize() { pulse.restart() }

    objectName: "Sector" + number
    x: parent.width * (0.5 + 0.335 * Math.sin(radians)) - width / 2
    y: parent.height * (0.5 - 0.335 * Math.cos(radians)) - height / 2
    width: 180
    height: 180
    rotation: number * 45

    Label { objectName: "PrizeLabel"; width: parent.width; height: 76; size: 64; color: sector.paysCoins ? Theme.light : Theme.ink }
    Picture {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 84
        source: sector.paysCoins ? "qrc:/ui/art/coin.svg" : "qrc:/ui/art/wand.svg"
    }

    SequentialAnimation {
        id: pulse
        loops: 3
        NumberAnimation { target: sector; property: "scale"; to: 1.3; duration: 220; easing.type: Easing.OutQuad }
        NumberAnimation { target: sector; property: "scale"; to: 1; duration: 280; easing.type: Easing.InQuad }
    }
}
