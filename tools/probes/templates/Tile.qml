import QtQuick
import Kit

// One world unit square.
Rectangle {
    width: 240
    height: 240
    radius: 24
    color: Theme.card
    border.color: Theme.ink
    border.width: 4
}
