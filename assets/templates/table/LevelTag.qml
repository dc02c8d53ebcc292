import QtQuick
import Kit

// A star and a number.
Row {
    id: tag
    objectName: "Level"

    property color color: Theme.highlight

    spacing: 6

    Picture { width: 40; height: 40; glyph: "⭐" }
    Label { height: 40; size: 32; color: tag.color }
}
