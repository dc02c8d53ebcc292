import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIMissionScreen"]

    Header { key: "MISSIONS" }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 320
        width: Math.min(984, parent.width - 2 * Theme.margin)
        spacing: 44

        MissionItem { objectName: "Mission0"; width: parent.width; glyph: "🎯"; accent: "#a8dcff" }
        MissionItem { objectName: "Mission1"; width: parent.width; glyph: "⚡"; accent: "#b9a5f2" }
        MissionItem { objectName: "Mission2"; width: parent.width; glyph: "🔥"; accent: "#ffd98a" }
        MissionBonus { objectName: "MissionState"; width: parent.width }
    }

    Card {
        objectName: "EditMissionPanel"
        anchors.fill: parent
        anchors.margins: Theme.margin

        MouseArea { anchors.fill: parent }
        RecycledList {
            objectName: "MissionList"
            anchors.fill: parent
            anchors.margins: Theme.gap
            anchors.bottomMargin: 210

            delegate: Cell {
                height: 160

                RowLayout {
                    anchors.fill: parent

                    Column {
                        Layout.fillWidth: true

                        Paragraph { objectName: "MissionLabel"; width: parent.width; height: 96; size: 32 }
                        Paragraph { objectName: "MissionDescLabel"; width: parent.width; height: 44; size: 24; color: Theme.inkSoft }
                    }
                    Toggle { objectName: "Slot0" }
                    Toggle { objectName: "Slot1" }
                    Toggle { objectName: "Slot2" }
                }
            }
        }
        Button { objectName: "ClosePanelButton"; anchors.horizontalCenter: parent.horizontalCenter; y: parent.height - 190; key: "OK" }
    }
}
