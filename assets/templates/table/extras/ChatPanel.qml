import QtQuick
import Kit

// The chat button, and the card that slides in above it. The hand stays in reach meanwhile.
Item {
    id: chat

    property var components: ["LocalChatManager"]
    property point buttonCentre
    property bool isOpen
    property real openness: isOpen ? 1 : 0

    Behavior on openness { NumberAnimation { duration: Theme.transition; easing.type: Easing.OutCubic } }

    IconButton {
        objectName: "ChatButton"
        x: chat.buttonCentre.x - width / 2
        y: chat.buttonCentre.y - height / 2
        width: 108
        height: 108
        glyph: "💬"
        color: chat.isOpen ? Theme.gold : Theme.glass
    }
    Tappable { objectName: "OutsideChat"; width: chat.width; height: chat.buttonCentre.y + 60; visible: chat.isOpen }

    Card {
        x: chat.width - width - 32 + (1 - chat.openness) * 240
        y: chat.buttonCentre.y - height - 88
        width: 912
        height: 784
        opacity: chat.openness
        visible: chat.openness > 0
        enabled: chat.isOpen

        MouseArea { anchors.fill: parent }
        Tabs {
            x: 32
            y: 32
            width: 724
            inset: true

            Tab { objectName: "EmojiTab"; Picture { anchors.centerIn: parent; width: 76; height: 76; glyph: "🙂" } }
            Tab { objectName: "PhraseTab"; Picture { anchors.centerIn: parent; width: 76; height: 76; glyph: "💬" } }
        }
        IconButton { objectName: "CloseChatButton"; x: 784; y: 40; color: Theme.alert; icon: "qrc:/ui/art/close.svg" }
        Grid { objectName: "EmojiChoices"; x: 32; y: 168; columns: 3; spacing: 16 }
        Grid { objectName: "PhraseChoices"; x: 32; y: 168; columns: 3; spacing: 16 }
        Row {
            x: 32
            y: 624
            spacing: 16

            ThrowButton { kind: "Tomato"; glyph: "🍅" }
            ThrowButton { kind: "Egg"; glyph: "🥚" }
            ThrowButton { kind: "Rose"; glyph: "🌹" }
        }
    }
}
