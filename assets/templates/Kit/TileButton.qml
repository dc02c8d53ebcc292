import QtQuick

// A square button with a glyph and a caption below. Its children, such as a Badge, lie on the square.
Tappable {
    id: button

    default property alias content: tile.data
    property alias glyph: picture.glyph
    property alias icon: picture.source
    property alias key: caption.key

    implicitWidth: 190
    implicitHeight: 210

    Pill {
        id: tile
        x: (button.width - width) / 2
        width: 148
        height: 148
        radius: Theme.radius
        scale: button.pressed ? 0.92 : 1
        Picture { id: picture; anchors.centerIn: parent; width: 92; height: 92 }
    }
    Label { id: caption; y: 158; width: button.width; height: 48; size: 32 }
}
