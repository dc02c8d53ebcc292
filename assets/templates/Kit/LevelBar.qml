import QtQuick

// A star with a level on it, and an experience bar that code fills through `blend`.
Item {
    id: bar
    objectName: "ExpBar"

    property real blend
    // The colours for a card.
    property bool inset

    implicitWidth: 420
    implicitHeight: 84

    ProgressBar {
        id: track
        anchors.left: parent.left
        anchors.leftMargin: star.width * 0.6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: bar.height * 0.52
        value: bar.blend
        color: bar.inset ? Theme.slate : Theme.shadow
        fillColor: Theme.green

        Label { objectName: "ExpLabel"; anchors.fill: parent; anchors.leftMargin: star.width * 0.3; size: Math.max(30, track.height * 0.62) }
    }
    Picture {
        id: star
        objectName: "StarRoot"
        anchors.left: parent.left
        width: bar.height
        height: width
        source: "qrc:/ui/art/star.svg"

        Label { objectName: "LevelLabel"; x: star.width * 0.2; y: star.height * 0.22; width: star.width * 0.6; height: width; size: Math.max(30, star.height * 0.38); color: Theme.goldInk }
    }
}
