import QtQuick

// The top of a full screen: a "CloseButton" that leads back, and a "Title".
Item {
    property alias key: title.key
    // Leaves the right corner to the coin counter.
    property bool besideCoins

    width: parent ? parent.width : 0
    height: 200

    IconButton {
        objectName: "CloseButton"
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        y: 88
        icon: "qrc:/ui/art/back.svg"
        pointing: true
    }
    Label {
        id: title
        objectName: "Title"
        anchors.left: parent.left
        anchors.leftMargin: 168
        y: 88
        width: parent.width - 168 - (parent.besideCoins ? 390 : 168)
        height: 96
        size: 64
    }
}
