import QtQuick
import QtQuick.Layouts
import Kit

// Code binds it as a UIStatisticsPanel.
Card {
    id: card

    property alias ribbonColor: ribbon.color

    component Figure: Rounded {
        property alias name: figure.objectName
        property alias key: caption.key
        property alias ink: figure.color

        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 32
        color: Theme.cardInset

        Label { id: figure; x: 12; y: 6; width: parent.width - 24; height: 60; size: 48; color: Theme.ink }
        // Long names take a second line rather than a smaller size.
        Label { id: caption; x: 12; y: 64; width: parent.width - 24; height: parent.height - y - 6; size: 30; lineHeight: 0.85; wrapMode: Text.WordWrap; color: Theme.inkSoft }
    }

    implicitHeight: 448

    Rounded {
        id: ribbon
        x: (card.width - width) / 2
        y: 26
        width: 380
        height: 76
        radius: height / 2
        Label { objectName: "TitleLabel"; anchors.fill: parent; anchors.leftMargin: 24; anchors.rightMargin: 24; size: 44 }
    }
    GridLayout {
        anchors.fill: parent
        anchors.margins: 32
        anchors.topMargin: 124
        columns: 3
        columnSpacing: 16
        rowSpacing: 16

        Figure { name: "PlayedGamesLabel"; key: "GAMES_PLAYED" }
        Figure { name: "GamesWonLabel"; key: "GAMES_WON"; ink: Theme.green }
        Figure { name: "GamesLostLabel"; key: "GAMES_LOST"; ink: Theme.alert }
        Figure { name: "PlayedRoundsLabel"; key: "ROUNDS_PLAYED" }
        Figure { name: "RoundsWonLabel"; key: "ROUNDS_WON"; ink: Theme.green }
        Figure { name: "RoundsLostLabel"; key: "ROUNDS_LOST"; ink: Theme.alert }
    }
}
