import QtQuick

// A capsule of dark glass for a counter or a status. On a card, give it `inset`.
Rounded {
    property bool inset

    implicitWidth: 280
    implicitHeight: 96
    radius: Math.min(height / 2, 52)
    color: inset ? Theme.cardInset : Theme.glass
    border.color: Theme.rim
    border.width: inset ? 0 : 2
}
