import QtQuick
import Kit

PanelRoot {
    components: ["UIFrameCounterPanel"]
    priority: "AboveAll"

    Rectangle {
        x: 50
        y: 15
        width: 100
        height: 60
        color: "#808080"

        Label { objectName: "Count"; anchors.fill: parent; size: 50; color: "#ffeb04" }
    }
}
