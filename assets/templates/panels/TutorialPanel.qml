import QtQuick
import Kit

PanelRoot {
    components: ["UITutorialPanel"]
    priority: "Tutorial"

    MouseArea { objectName: "Blocker"; anchors.fill: parent }

    // The requested height is the most that the text may take; the card hugs the text inside it.
    Item {
        id: bubble
        objectName: "Bubble"

        property bool tutorialActive

        x: (parent.width - width) / 2
        width: 900
        height: 200
        scale: tutorialActive ? 1 : 0.7
        opacity: tutorialActive ? 1 : 0
        Behavior on scale { NumberAnimation { duration: Theme.transition; easing.type: Easing.OutBack } }
        Behavior on opacity { NumberAnimation { duration: Theme.transition } }

        Card { anchors.centerIn: message; width: bubble.width; height: message.contentHeight + 96 }
        // Above the middle of the table, where the first bones lie.
        Paragraph { id: message; objectName: "Message"; x: 44; y: 44 - 370; width: bubble.width - 88; height: bubble.height - 88; size: 46 }
    }

    Item {
        id: pointer
        objectName: "Pointer"
        width: 160
        height: 160

        Picture {
            width: 160
            height: 160
            glyph: "👇"
            SequentialAnimation on y {
                running: pointer.visible
                loops: Animation.Infinite
                NumberAnimation { from: -150; to: -110; duration: 420; easing.type: Easing.InOutSine }
                NumberAnimation { to: -150; duration: 420; easing.type: Easing.InOutSine }
            }
        }
    }
}
