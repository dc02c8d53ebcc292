import QtQuick
import Kit

// A countdown across the top edge of a TileButton.
Pill {
    anchors.horizontalCenter: parent.horizontalCenter
    y: -26
    width: 168
    height: 50
    color: Theme.menuDark

    Label { objectName: "TimeLabel"; anchors.fill: parent; size: 30; color: Theme.highlight }
}
