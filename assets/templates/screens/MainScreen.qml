import QtQuick
import Kit
import "../menus"

ScreenRoot {
    components: ["UIMainScreen"]

    UserCard { objectName: "UserView"; anchors.left: parent.left; anchors.leftMargin: Theme.margin; y: 54; width: Math.min(640, parent.width - 424); opensProfile: true }

    Pill {
        objectName: "TotalRoundsContainer"
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        y: 238
        width: 440
        height: 72

        Label { anchors.left: parent.left; anchors.leftMargin: 28; width: 280; height: parent.height; size: 32; key: "ROUNDS_PLAYED"; color: Theme.lightSoft }
        Label { objectName: "TotalRoundsLabel"; anchors.left: parent.left; anchors.leftMargin: 316; width: 100; height: parent.height; color: Theme.highlight }
    }

    Logo { anchors.horizontalCenter: parent.horizontalCenter; y: 350 }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 956
        spacing: Theme.gap

        Button { objectName: "OnlineButton"; height: 182; color: Theme.gold; key: "ONLINE_GAME_BUTTON" }
        Button { objectName: "ComputerButton"; key: "VSAI_BUTTON" }
        Button { objectName: "FriendsButton"; color: Theme.blue; key: "PLAY_WFRIENDS" }
    }

    Row {
        id: tiles
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1640
        scale: Math.min(1, (parent.width - 24) / width)
        spacing: 8

        DailyGift {}
        WheelTile { objectName: "SpinnerRoot" }
        TileButton { objectName: "MissionsButton"; glyph: "🎯"; key: "MISSIONS"; Badge { objectName: "MissionsBadge"; x: 116; y: -10 } }
        TileButton { objectName: "LeaderboardButton"; glyph: "🏆"; key: "LEADERBOARD" }
        TileButton { objectName: "SettingsButton"; glyph: "⚙️"; key: "SETTINGS" }
    }

    // It points at the settings, at the end of the row of tiles, from above the badges that stand out of the tiles.
    TipBalloon { objectName: "BackgroundTip"; anchors.right: parent.horizontalCenter; anchors.rightMargin: -Math.min(486, parent.width / 2 - 24); anchors.bottom: tiles.top; anchors.bottomMargin: 36; key: "BACKGROUND_SETTINGS_WARN"; visible: false }
}
