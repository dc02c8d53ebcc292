import QtQuick
import Kit

PanelRoot {
    components: ["UIWandPanel"]
    priority: "Low"

    // Below the place of the coins, as both can show at once.
    Counter { objectName: "WandVisor"; anchors.right: parent.right; anchors.rightMargin: Theme.margin; y: 204; icon: "qrc:/ui/art/wand.svg" }
}
