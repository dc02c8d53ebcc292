import QtQuick
import Kit

PanelRoot {
    components: ["UILevelPanel"]

    Pill {
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        y: 66
        width: Math.min(620, parent.width - 424)
        height: 144
        color: Theme.menuDark

        LevelBar { anchors.fill: parent; anchors.margins: 16; anchors.rightMargin: 36 }
    }
    Item { objectName: "AnimationRoot" }
}
