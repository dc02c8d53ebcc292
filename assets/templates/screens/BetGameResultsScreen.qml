import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIBetGameResultsScreen"]

    component Prize: Pill {
        id: prize

        property alias icon: picture.source
        property string iconName
        property string valueName

        Layout.fillWidth: true
        implicitHeight: 144
        inset: true

        Picture { id: picture; objectName: prize.iconName; anchors.left: parent.left; anchors.leftMargin: prize.width / 2 - 152; y: 24 }
        Label { objectName: prize.valueName; anchors.left: picture.left; anchors.leftMargin: 104; width: 210; height: prize.height; size: 64; color: Theme.ink }
    }

    ResultsCard {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 400
        width: Math.min(940, parent.width - 48)

        RowLayout {
            spacing: 22

            Prize { icon: "qrc:/ui/art/coin.svg"; iconName: "CoinSource"; valueName: "CoinsValueLabel" }
            Prize { objectName: "XpContainer"; icon: "qrc:/ui/art/star.svg"; valueName: "XpValueLabel" }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1440
        spacing: 32

        Button { id: rematch; objectName: "RematchButton"; width: 468; height: 182; key: "ROOM_REMATCH" }
        Button {
            readonly property string origin: "BetGameResultsScreen"

            objectName: "AdButton"
            width: rematch.visible ? 320 : 820
            height: 182
            color: Theme.gold
            icon: "qrc:/ui/art/ad-coins.svg"
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1658
        spacing: 32

        Button { objectName: "ContinueButton"; width: 394; color: Theme.blue; size: 48; key: "NEW_GAME" }
        Button { objectName: "HomeButton"; width: 394; color: Theme.slate; size: 48; key: "HOME" }
    }
}
