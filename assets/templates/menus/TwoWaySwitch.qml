import QtQuick
import Kit

// A switch between two named sides, of which the right one is "on" (the left one in a mirrored layout). Code binds
// it as an AnimatedToggle.
Tappable {
    id: toggle

    property var components: ["ToggleLabelColorHandler"]
    property bool checked
    property bool sliding
    property alias leftKey: left.key
    property alias rightKey: right.key
    property color litColor: Theme.light
    property color unlitColor: Theme.ink

    implicitWidth: 620
    implicitHeight: 104

    Pill { anchors.fill: parent; inset: true }
    Rounded {
        x: (toggle.checked !== toggle.LayoutMirroring.enabled ? toggle.width / 2 : 0) + 8
        y: 8
        width: toggle.width / 2 - 16
        height: toggle.height - 16
        radius: height / 2
        color: Theme.blue
        Behavior on x { enabled: toggle.sliding; NumberAnimation { duration: 500; easing.type: Easing.OutQuint } }
    }
    Label { id: left; objectName: "DisabledLabel"; anchors.left: parent.left; anchors.leftMargin: 24; width: toggle.width / 2 - 48; height: toggle.height }
    Label { id: right; objectName: "ActiveLabel"; anchors.left: parent.left; anchors.leftMargin: toggle.width / 2 + 24; width: left.width; height: toggle.height }
}
