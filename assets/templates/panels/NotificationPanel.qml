import QtQuick
import Kit

PanelRoot {
    components: ["UINotificationPanel"]
    priority: "High"

    Column { objectName: "Container"; anchors.horizontalCenter: parent.horizontalCenter; y: Theme.margin; width: 860 }
}
