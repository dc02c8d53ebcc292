import QtQuick
import Kit

Rounded {
    id: viewer

    property var components: ["TextViewer"]

    function rewind() {
        page.contentY = 0
    }

    anchors.fill: parent
    visible: false
    radius: 32
    color: Theme.card

    MouseArea { anchors.fill: parent; onWheel: wheel => wheel.accepted = true }
    IconButton { objectName: "ViewerCloseButton"; x: 20; y: 20; color: Theme.slate; icon: "qrc:/ui/art/back.svg" }
    Paragraph { objectName: "ViewerHeading"; x: 140; y: 20; width: viewer.width - x - 32; height: 96; horizontalAlignment: Text.AlignLeft }
    Flickable {
        id: page
        anchors.fill: parent
        anchors.margins: 32
        anchors.topMargin: 136
        contentHeight: body.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Paragraph {
            id: body
            objectName: "ViewerText"
            width: page.width
            size: 30
            fontSizeMode: Text.FixedSize
            font.family: "monospace"
            font.weight: Font.Normal
            horizontalAlignment: Text.AlignLeft
        }
    }
}
