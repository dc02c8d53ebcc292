import QtQuick
import Kit

Item {
    id: bone

    property var components: ["UIBone"]
    // Fills its slot.
    property bool stretched

    width: height / 2
    height: stretched && parent ? parent.height : 240

    Picture { objectName: "Sprite"; anchors.fill: parent; drawnSize: Qt.size(130, 260) }
}
