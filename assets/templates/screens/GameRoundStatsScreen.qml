import QtQuick
import QtQuick.Layouts
import Kit
import "../table"

ScreenRoot {
    components: ["UIGameRoundStatsScreen"]
    isPopup: true

    component Player: Item {
        implicitWidth: 280
        implicitHeight: 290
        Portrait { anchors.horizontalCenter: parent.horizontalCenter; implicitWidth: 180; ringColor: Theme.cardInset }
        Label { objectName: "Name"; y: 190; width: parent.width; height: 52; size: 38; color: Theme.ink; elide: Text.ElideRight }
        LevelTag { anchors.horizontalCenter: parent.horizontalCenter; y: 246; color: Theme.inkSoft }
    }

    Item {
        id: hands
        objectName: "BonePanel"

        // 1 lost, 2 tied, 3 won.
        property int options
        property bool isBlocked

        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 984)
        height: 1160

        LeftOverHand { objectName: "AdvHand"; width: hands.width }
        Column {
            width: hands.width
            anchors.centerIn: parent
            spacing: 20

            Label { width: hands.width; size: 56; key: "GAME_BLOCKED_TITLE"; color: Theme.highlight; visible: hands.isBlocked }
            Banner { x: (hands.width - width) / 2; key: "YOU_WON"; visible: hands.options === 3 }
            Banner { x: (hands.width - width) / 2; key: "ROUND_TIED"; color: Theme.blue; visible: hands.options === 2 }
            Banner { x: (hands.width - width) / 2; key: "YOU_LOST"; color: Theme.slate; visible: hands.options === 1 }
            Paragraph { width: hands.width; height: 120; size: 38; key: "GAME_BLOCKED_MSG"; color: Theme.light; visible: hands.isBlocked }
            NumberAnimation on scale { running: hands.visible; from: 0; to: 1; duration: 600; easing.type: Easing.OutBack }
        }
        LeftOverHand { objectName: "PlayerHand"; y: hands.height - height; width: hands.width }
    }

    Dialog {
        objectName: "StatsPanel"
        hasTitle: true
        spacing: 20

        RowLayout {
            Player { objectName: "P1Seat" }
            Item { Layout.fillWidth: true }
            Player { objectName: "P2Seat" }
        }
        ScoreLine { objectName: "HandScore"; key: "ON_HAND" }
        ScoreLine { objectName: "RoundScore"; key: "ROUND_SCORE" }
        ScoreLine { objectName: "TotalScore"; key: "TOTAL_SCORE"; size: 76 }
        Button { objectName: "ContinueButton"; Layout.fillWidth: true; Layout.topMargin: 20 }
        ProgressBar { objectName: "Countdown"; Layout.fillWidth: true; Layout.topMargin: 12; implicitHeight: 16; color: Theme.cardInset }
    }
}
