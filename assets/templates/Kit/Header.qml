import QtQuick

// The top of a full screen: a "CloseButton" that leads back, and a "Title".
Item {
    property alias key: title.key
    // Leaves the right corner to the coin counter.
    property bool besideCoins

    width: parent ? parent.width : 0
    height: 200

    IconButton { objectName: "CloseButton"; x: Theme.margin; y: 88; icon: "qrc:/ui/art/back.svg" }
    Label {
        id: title
        objectName: "Title"
        x: 168
        y: 88
        width: parent.width - x - (parent.besideCoins ? 390 : x)
        height: 96
        size: 64
    }
}
