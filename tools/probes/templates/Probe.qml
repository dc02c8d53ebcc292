import QtQuick
import Kit

// The scene of every probe: a world under a camera, a free area, the probe's buttons and the end of the log.
Item {
    id: scene

    anchors.fill: parent

    Bleed { Rectangle { anchors.fill: parent; color: Theme.feltDark } }
    Rectangle { objectName: "ValidArea"; y: 420; width: scene.width; height: 1080; color: "#14ffffff"; border.color: Theme.rim; border.width: 2 }
    Item { objectName: "Pointer"; anchors.fill: parent }
    Item { objectName: "BoneRoot" }
    Rectangle { objectName: "Band"; anchors.bottom: parent.bottom; width: scene.width; color: "#403486d6" }
    Picture { objectName: "Image"; x: (scene.width - width) / 2; y: 860; width: 200; height: 200 }

    Row { objectName: "Actions"; x: Theme.gap; y: Theme.gap; spacing: 16 }
    Label {
        objectName: "Output"
        x: Theme.gap
        y: 140
        width: scene.width - 2 * x
        height: 270
        size: 30
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
    }
    TextBox { objectName: "InputField"; x: Theme.gap; y: 1540; width: scene.width - 2 * x; visible: false }
    Grid { objectName: "Hand"; x: Theme.gap; y: 1560; columns: 14; spacing: 8; scale: (scene.width - 2 * x) / 1504; transformOrigin: Item.TopLeft }
}
