import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    id: lobby

    property bool isSearching
    property bool isStaked

    components: ["UILobbyScreen"]

    Header { key: "PLAY_ONLINE"; besideCoins: true }

    Dialog {
        id: card
        anchors.verticalCenterOffset: -30

        Item { implicitHeight: 50 }
        RowLayout {
            spacing: 0

            LobbySeat { objectName: "P1Seat"; staked: lobby.isStaked }
            Picture { Layout.alignment: Qt.AlignTop; Layout.topMargin: 92; glyph: "⚡" }
            LobbySeat { id: opponent; objectName: "P2Seat"; staked: lobby.isStaked; sought: lobby.isSearching; ringColor: Theme.blue }
        }
        Rounded {
            objectName: "PrizePanel"
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: 280
            radius: Theme.radius
            color: Theme.menuLight

            CoinPile { objectName: "CoinPrizeTarget"; anchors.left: parent.left; anchors.leftMargin: parent.width * 0.24 - width / 2; anchors.verticalCenter: parent.verticalCenter; scale: 0.62 }
            Label { id: caption; anchors.left: parent.left; anchors.leftMargin: parent.width * 0.48; y: 34; width: parent.width * 0.46; height: 64; size: 46; key: "PRIZE" }
            Label { objectName: "PrizeLabel"; anchors.left: caption.left; y: 96; width: caption.width; height: 150; size: 124; color: Theme.highlight }
        }
    }
    Banner { objectName: "GameModeLabel"; anchors.horizontalCenter: card.horizontalCenter; y: card.y - 76 }

    Label { id: status; x: Theme.margin; y: card.y + card.height + 70; width: lobby.width - 2 * x; height: 80; size: 52; key: "SEARCHING"; visible: lobby.isSearching }
    Spinner { anchors.horizontalCenter: parent.horizontalCenter; y: status.y + 110; visible: lobby.isSearching }
    Label { anchors.fill: status; size: 68; color: Theme.highlight; key: "GOOD_LUCK"; visible: opponent.taken }
}
