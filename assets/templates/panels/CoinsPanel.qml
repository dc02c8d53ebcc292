import QtQuick
import Kit

PanelRoot {
    components: ["UICoinPanel"]
    priority: "Low"

    Counter { objectName: "CoinsVisor"; x: parent.width - width - Theme.margin; y: 88; icon: "qrc:/ui/art/coin.svg" }
}
