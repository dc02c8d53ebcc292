import QtQuick

// A ringed "Face" with a "Flag" at its shoulder.
Item {
    id: portrait

    property alias ringColor: ring.color

    implicitWidth: 150
    implicitHeight: implicitWidth

    Rounded { id: ring; anchors.fill: parent; radius: width / 2; color: Theme.light }
    Picture { objectName: "Face"; anchors.fill: parent; anchors.margins: Math.max(5, portrait.width * 0.035) }
    Picture { objectName: "Flag"; anchors.left: parent.left; anchors.leftMargin: portrait.width * 0.64; y: portrait.height * 0.66; width: portrait.width * 0.36; height: width }
}
