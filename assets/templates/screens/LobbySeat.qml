import QtQuick
import QtQuick.Layouts
import Kit
import "../table"

// One player's half of the lobby. A ring pulses around it while somebody is sought for it.
ColumnLayout {
    id: seat

    property bool taken
    property bool sought
    property bool staked
    property color ringColor: Theme.gold

    Layout.preferredWidth: 1
    spacing: 10

    Portrait {
        objectName: "Portrait"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 280
        ringColor: seat.taken ? seat.ringColor : Qt.darker(Theme.cardInset, 1.12)

        Rounded {
            id: pulse
            z: -1
            anchors.fill: parent
            radius: width / 2
            visible: seat.sought
            color: seat.ringColor
            opacity: 2 * (1.3 - scale)

            NumberAnimation on scale { from: 1; to: 1.3; duration: 1100; loops: Animation.Infinite; running: pulse.visible }
        }
    }
    Label { objectName: "NameLabel"; Layout.fillWidth: true; Layout.preferredHeight: 72; Layout.topMargin: 12; size: 46; minimumPixelSize: 30; elide: Text.ElideRight; color: Theme.ink }
    LevelTag { Layout.alignment: Qt.AlignHCenter; Layout.bottomMargin: 14; scale: 1.25; color: Theme.inkSoft; opacity: seat.taken ? 1 : 0 }
    Pill {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 260
        inset: true
        visible: seat.staked

        Picture { anchors.left: parent.left; anchors.leftMargin: 16; y: 14; width: 68; height: 68; source: "qrc:/ui/art/coin.svg" }
        Label { objectName: "BetLabel"; anchors.left: parent.left; anchors.leftMargin: 90; width: 140; height: 96; size: 46; color: Theme.ink }
    }
}
