import QtQuick
import Kit

PanelRoot {
    components: ["UIWandPanel"]
    priority: "Low"

    // Below the place of the coins, as both can show at once.
    Counter { objectName: "WandVisor"; x: parent.width - width - Theme.margin; y: 204; icon: "qrc:/ui/art/wand.svg" }
}
