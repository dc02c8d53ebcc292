import QtQuick
import Kit

// A setting with a switch, which code binds by `name`.
Item {
    id: row

    property alias name: toggle.objectName
    property alias key: caption.key
    property alias glyph: picture.glyph

    width: parent ? parent.width : 0
    height: 96

    Rectangle { x: caption.x; width: row.width - x; height: 2; color: Theme.cardInset; visible: row.y > 0 }
    Picture { id: picture; y: 16; width: 64; height: 64 }
    Label { id: caption; x: 88; width: toggle.x - x - 16; height: row.height; color: Theme.ink; horizontalAlignment: Text.AlignLeft }
    Toggle { id: toggle; x: row.width - width; y: 6; height: 84 }
}
