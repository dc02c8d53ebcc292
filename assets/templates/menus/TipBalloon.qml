import QtQuick
import Kit

// A speech balloon whose tail points down from its right end.
Card {
    id: balloon

    property alias key: message.key

    width: 580
    height: 88
    radius: 28

    Rounded { x: balloon.width - 112; y: balloon.height - 20; width: 36; height: 36; radius: 6; rotation: 45; color: Theme.card }
    Picture { x: 18; y: 14; width: 60; height: 60; glyph: "🎨" }
    Paragraph { id: message; x: 92; y: 4; width: balloon.width - x - 16; height: balloon.height - 8; size: 30; horizontalAlignment: Text.AlignLeft }
}
