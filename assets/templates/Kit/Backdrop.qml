import QtQuick

// The picture behind a screen: the player's menu background, unless it is given another.
Bleed {
    id: backdrop

    property string source: Stage.backdrop
    property string glyph

    Rectangle {
        anchors.fill: parent
        visible: backdrop.source === ""
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.menuLight }
            GradientStop { position: 1; color: Theme.menuDark }
        }
    }
    Picture {
        anchors.centerIn: parent
        width: Math.max(parent.width, parent.height)
        height: width
        source: backdrop.source
    }
}
