import QtQuick

// A balance in a capsule, with the icon that sprites fly to.
Item {
    id: counter

    property alias icon: picture.source

    implicitWidth: 304
    implicitHeight: 100

    Pill {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        y: 2

        Label { objectName: "CountLabel"; anchors.fill: parent; anchors.leftMargin: 88; anchors.rightMargin: 28; size: 46 }
    }
    Picture { id: picture; objectName: "Icon"; anchors.left: parent.left; width: 100; height: 100 }
    Item { objectName: "AnimationRoot" }
}
