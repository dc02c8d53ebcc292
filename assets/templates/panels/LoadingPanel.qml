import QtQuick
import Kit

PanelRoot {
    components: ["UILoadingPanel"]
    priority: "Critical"
    background: Scrim {}

    Card {
        anchors.centerIn: parent
        width: 560
        height: 290

        Spinner { anchors.horizontalCenter: parent.horizontalCenter; y: 72 }
        Paragraph { x: 32; y: 150; width: parent.width - 64; height: 100; key: "PLEASE_WAIT" }
    }
}
