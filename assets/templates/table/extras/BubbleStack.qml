import QtQuick
import Kit

// Where one player's speech bubbles hang, below their portrait.
Column {
    readonly property point emojiSize: Qt.point(156, 164)
    readonly property point textSize: Qt.point(296, 128)
    readonly property color textColor: Theme.ink

    width: textSize.x
}
