import QtQuick
import Kit

ScreenRoot {
    components: ["UINoBetGameResultsScreen"]

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 90
        width: Math.min(940, parent.width - 48)
        spacing: 100

        ResultsCard { width: parent.width }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 36

            Button { objectName: "NewGameButton"; height: 182 }
            Row {
                spacing: 32

                Button { objectName: "PlayOnlineButton"; width: 394; color: Theme.gold; size: 48; key: "PLAY_ONLINE" }
                Button { objectName: "HomeButton"; width: 394; color: Theme.slate; size: 48; key: "HOME" }
            }
        }
    }
}
