import QtQuick

// An on-off switch, for AnimatedToggle or a plain Toggle.
Tappable {
    id: toggle

    property bool checked
    // Set by an AnimatedToggle around a click.
    property bool sliding

    implicitWidth: 156
    implicitHeight: 88

    Rounded {
        anchors.fill: parent
        anchors.margins: 4
        radius: height / 2
        color: toggle.checked ? Theme.green : "#b9bfc7"
        Behavior on color { enabled: toggle.sliding; ColorAnimation { duration: 200 } }
    }
    Rounded {
        objectName: "Handle"
        // On is towards the end of the line, which is the left in a mirrored layout.
        x: toggle.width * (toggle.checked !== toggle.LayoutMirroring.enabled ? 0.75 : 0.25) - width / 2
        y: (toggle.height - height) / 2
        width: toggle.height - 26
        height: width
        radius: width / 2
        color: "white"
        Behavior on x { enabled: toggle.sliding; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
    }
}
