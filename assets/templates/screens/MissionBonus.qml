pragma ComponentBehavior: Bound

import QtQuick
import Kit

// The bonus for all three missions, and once it is taken the wait for the next set.
Pill {
    id: bonus

    // Set by code. Both numbers run from 0 to 1.
    property real progress
    property real waitingNewMissions
    property bool claimedBonus

    implicitHeight: progress >= 1 ? 520 : 460

    Label { id: offer; x: 40; y: 32; width: parent.width - 80; height: 70; size: 46; visible: !bonus.claimedBonus; key: "MISSIONS_BONUS" }
    Label { anchors.fill: offer; size: 46; visible: bonus.claimedBonus; key: "MISSIONS_DONE" }
    ProgressBar {
        id: track
        anchors.left: parent.left
        anchors.leftMargin: 56
        y: 164
        width: parent.width - 400
        height: 30
        value: bonus.progress

        Repeater {
            model: 3

            Rounded {
                id: step

                required property int index
                readonly property bool reached: bonus.progress * 3 > index + 0.5

                x: track.width * (step.LayoutMirroring.enabled ? 2 - index : index + 1) / 3 - width / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                height: 72
                radius: 36
                color: reached ? Theme.green : Theme.menuDark
                border.color: reached ? Theme.light : Theme.rim
                border.width: 5

                Picture { anchors.centerIn: parent; width: 38; height: 38; visible: step.reached; source: "qrc:/ui/art/check.svg" }
            }
        }
    }
    Picture { objectName: "CoinImg"; anchors.right: parent.right; anchors.rightMargin: 280 - width; y: 130; source: "qrc:/ui/art/coin.svg" }
    Label { objectName: "BonusRewardLabel"; anchors.right: parent.right; anchors.rightMargin: 36; y: 130; width: 140; height: 96; size: 60; color: Theme.highlight }

    Button { objectName: "BonusButton"; x: 56; y: 260; width: parent.width - 112; height: 150; visible: !bonus.claimedBonus; color: Theme.gold; key: "CLAIM" }
    ProgressBar { x: 56; y: 320; width: parent.width - 112; visible: bonus.claimedBonus; fillColor: Theme.blue; value: 1 - bonus.waitingNewMissions }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: bonus.claimedBonus ? 390 : 434
        spacing: 20
        visible: bonus.progress >= 1

        Label { height: 60; color: Theme.lightSoft; key: "MISSIONS_NEXT" }
        Label { objectName: "TimeRemainingLabel"; width: 190; height: 60; color: Theme.highlight; horizontalAlignment: Text.AlignLeft }
    }
}
