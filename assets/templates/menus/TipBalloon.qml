import QtQuick
import Kit

// A speech balloon whose tail points down from its right end, or its left one in a mirrored layout.
Card {
    id: balloon

    property alias key: message.key

    width: 580
    height: 88
    radius: 28

    Rounded { anchors.right: parent.right; anchors.rightMargin: 76; y: balloon.height - 20; width: 36; height: 36; radius: 6; rotation: 45; color: Theme.card }
    Picture { anchors.left: parent.left; anchors.leftMargin: 18; y: 14; width: 60; height: 60; glyph: "🎨" }
    Paragraph { id: message; anchors.left: parent.left; anchors.leftMargin: 92; anchors.right: parent.right; anchors.rightMargin: 16; y: 4; height: balloon.height - 8; size: 30; horizontalAlignment: Text.AlignLeft }
}
