import QtQuick

// What screens and panels have in common: a canvas-sized plane that code shows, and that fades in and out. In a
// language read from right to left its anchors, rows, lists and alignments are mirrored.
Item {
    id: plane

    default property alias content: body.data
    property alias background: back.data
    // Set by code.
    property bool shown
    property bool interactable
    // Keeps the pointer from everything beneath.
    property bool modal: true
    // The scale that the content grows from as it opens.
    property real openingScale: 0.94

    anchors.fill: parent
    opacity: shown ? 1 : 0
    LayoutMirroring.enabled: Stage.mirrored
    LayoutMirroring.childrenInherit: true

    Item {
        id: root
        anchors.fill: parent
        visible: plane.shown

        MouseArea { anchors.fill: parent; enabled: plane.modal }
        Item { id: back; anchors.fill: parent }
        Item { id: body; anchors.fill: parent; enabled: plane.interactable }
    }

    ParallelAnimation {
        objectName: "Open"
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: Theme.transition * 0.7 }
        NumberAnimation {
            target: body; property: "scale"; from: plane.openingScale; to: 1
            duration: Theme.transition; easing.type: Easing.OutBack
        }
    }
    ParallelAnimation {
        objectName: "Close"
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: Theme.transition * 0.8 }
        NumberAnimation { target: body; property: "scale"; to: plane.openingScale; duration: Theme.transition * 0.8 }
    }
}
