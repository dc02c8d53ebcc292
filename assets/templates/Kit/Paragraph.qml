import QtQuick

// Running text on a card.
Label {
    color: Theme.ink
    size: 42
    wrapMode: Text.WordWrap
}
