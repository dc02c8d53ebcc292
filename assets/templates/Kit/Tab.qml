import QtQuick
import QtQuick.Layouts

// One of several choices. Code sets `checked`.
Tappable {
    id: tab

    property bool checked
    property alias key: caption.key
    property color idleColor: Theme.light

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1

    Rounded { anchors.fill: parent; radius: height / 2; color: Theme.gold; visible: tab.checked }
    Label {
        id: caption
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        size: 38
        color: tab.checked ? Theme.goldInk : tab.idleColor
    }
}
