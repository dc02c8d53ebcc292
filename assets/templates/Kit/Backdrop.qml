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
        // Backgrounds are soft, so on a large screen a smaller picture serves as well.
        readonly property real side: Math.min(width, 1024 / Stage.pixelScale)
        height: width
        drawnSize: Qt.size(side, side)
        source: backdrop.source
    }
    // The menu backgrounds are painted for the classic palette, so the other one casts its own light on them.
    Rectangle {
        anchors.fill: parent
        visible: Theme.dusk && backdrop.source === Stage.backdrop
        opacity: 0.6
        gradient: Gradient {
            GradientStop { position: 0; color: "#2a0f66" }
            GradientStop { position: 0.55; color: "#7424a0" }
            GradientStop { position: 1; color: "#9c2a68" }
        }
    }
}
