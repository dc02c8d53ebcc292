import QtQuick
import Kit

// A card as tall as its SwitchRow children.
Card {
    default property alias rows: column.data

    height: column.height + 32
    radius: Theme.radius

    Column { id: column; x: 32; y: 16; width: parent.width - 60 }
}
