import QtQuick
import Kit

PanelRoot {
    components: ["UICoinPanel"]
    priority: "Low"

    Counter { objectName: "CoinsVisor"; anchors.right: parent.right; anchors.rightMargin: Theme.margin; y: 88; icon: "qrc:/ui/art/coin.svg" }
}
