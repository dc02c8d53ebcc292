import QtQuick
import Kit

ScreenRoot {
    components: ["UIMainScreen"]

    Logo { anchors.horizontalCenter: parent.horizontalCenter; y: 350 }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 970
        spacing: 32
        Button { objectName: "OnlineButton"; height: 182; color: Theme.gold; key: "ONLINE_GAME_BUTTON" }
        Button { objectName: "ComputerButton"; key: "VSAI_BUTTON" }
        Button { objectName: "FriendsButton"; color: Theme.blue; key: "PLAY_WFRIENDS" }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1640
        spacing: 8
        TileButton { objectName: "GiftButton"; glyph: "🎁"; key: "REWARD"; Badge { x: 116; y: -10 } }
        TileButton { objectName: "WheelButton"; glyph: "🎡"; key: "SPINNER" }
        TileButton { objectName: "MissionsButton"; glyph: "🎯"; key: "MISSIONS" }
        TileButton { objectName: "LeaderboardButton"; glyph: "🏆"; key: "LEADERBOARD" }
        TileButton { objectName: "SettingsButton"; glyph: "⚙️"; key: "SETTINGS" }
    }
}
