import QtQuick
import Kit

ScreenRoot {
    components: ["UINoBetGameResultsScreen"]

    // The same places as on the staked results, whether or not the new game is offered.
    ResultsCard {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 400
        width: Math.min(940, parent.width - 48)
    }

    Button { objectName: "NewGameButton"; anchors.horizontalCenter: parent.horizontalCenter; y: 1440; height: 182 }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1658
        spacing: 32

        Button { objectName: "PlayOnlineButton"; width: 394; color: Theme.gold; size: 48; key: "PLAY_ONLINE" }
        Button { objectName: "HomeButton"; width: 394; color: Theme.slate; size: 48; key: "HOME" }
    }
}
