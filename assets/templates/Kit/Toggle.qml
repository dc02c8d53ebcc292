import QtQuick

// An on-off switch, for AnimatedToggle or a plain Toggle.
Tappable {
    id: toggle

    property bool checked

    implicitWidth: 156
    implicitHeight: 88

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: height / 2
        color: toggle.checked ? Theme.green : "#b9bfc7"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Rectangle {
        objectName: "Handle"
        x: toggle.width * (toggle.checked ? 0.75 : 0.25) - width / 2
        y: (toggle.height - height) / 2
        width: toggle.height - 26
        height: width
        radius: width / 2
        color: "white"
        Behavior on x { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
    }
}
