import QtQuick

// A cream sheet with a shadow.
Item {
    id: card

    property color color: Theme.card
    property real radius: 56

    Rounded { y: 16; width: card.width; height: card.height; radius: card.radius; color: Theme.shadow }
    Rounded { anchors.fill: parent; radius: card.radius; color: card.color }
}
