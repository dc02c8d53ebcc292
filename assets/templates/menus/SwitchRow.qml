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

    Rectangle { anchors.left: parent.left; anchors.leftMargin: 88; anchors.right: parent.right; height: 2; color: Theme.cardInset; visible: row.y > 0 }
    Picture { id: picture; anchors.left: parent.left; y: 16; width: 64; height: 64 }
    Label { id: caption; anchors.left: parent.left; anchors.leftMargin: 88; anchors.right: toggle.left; anchors.rightMargin: 16; height: row.height; color: Theme.ink; horizontalAlignment: Text.AlignLeft }
    Toggle { id: toggle; anchors.right: parent.right; y: 6; height: 84 }
}
