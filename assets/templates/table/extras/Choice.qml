import QtQuick
import Kit

// A tile of the chat panel.
Tappable {
    id: choice

    Rounded { anchors.fill: parent; radius: 32; color: choice.pressed ? Qt.darker(Theme.cardInset, 1.1) : Theme.cardInset }
    scale: pressed ? 0.95 : 1
}
