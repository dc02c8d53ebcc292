import QtQuick

// A glyph on a coloured disc, to head a card.
Rounded {
    property alias glyph: picture.glyph

    implicitWidth: 240
    implicitHeight: implicitWidth
    radius: width / 2
    color: Theme.menuLight
    border.color: Theme.gold
    border.width: 8

    Picture { id: picture; anchors.centerIn: parent; width: parent.width * 0.68; height: width }
}
