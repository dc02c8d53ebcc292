import QtQuick

// Anything that code binds as a Button.
Item {
    id: tappable

    property bool interactable: true
    readonly property bool pressed: area.containsPress

    signal clicked

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: tappable.interactable
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: tappable.clicked()
    }
}
