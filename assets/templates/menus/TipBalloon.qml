import QtQuick
import Kit

// A speech balloon whose tail points down from its right end.
Card {
    id: balloon

    property alias key: message.key

    width: 640
    height: 124
    radius: 36

    Rectangle { x: balloon.width - 112; y: balloon.height - 24; width: 44; height: 44; radius: 6; rotation: 45; color: Theme.card }
    Picture { x: 22; y: 26; width: 72; height: 72; glyph: "🎨" }
    Paragraph { id: message; x: 110; y: 10; width: balloon.width - x - 20; height: balloon.height - 20; size: 32; horizontalAlignment: Text.AlignLeft }
}
