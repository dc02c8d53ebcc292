import QtQuick
import Kit

// One world unit long.
Item {
    property var components: ["BoneRenderer"]

    width: 120
    height: 240

    Rounded { anchors.centerIn: parent; width: 116; height: 224; radius: 20; color: "#30000000" }
    Picture { objectName: "Sprite"; anchors.fill: parent; drawnSize: Qt.size(170, 340) }
}
