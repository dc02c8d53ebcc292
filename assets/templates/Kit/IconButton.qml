import QtQuick

// A round button with a picture or a glyph.
Tappable {
    id: button

    property alias icon: picture.source
    property alias glyph: picture.glyph
    property alias pointing: picture.pointing
    property alias color: disc.color

    implicitWidth: 96
    implicitHeight: 96
    opacity: interactable ? 1 : 0.5

    Pill {
        id: disc
        anchors.fill: parent
        radius: height / 2
        scale: button.pressed ? 0.9 : 1
        Picture { id: picture; anchors.centerIn: parent; width: parent.width * (glyph ? 0.66 : 0.5); height: width }
    }
}
