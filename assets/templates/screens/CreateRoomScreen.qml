import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    id: room

    property bool hasRoom

    components: ["UICreateRoomScreen"]

    Header { key: "PLAY_WFRIENDS" }

    Dialog {
        titleKey: "CREATE_ROOM"

        Emblem { Layout.alignment: Qt.AlignHCenter; glyph: "🏠" }
        Paragraph { Layout.fillWidth: true; key: "CREATE_ROOM_DESC"; visible: !room.hasRoom }
        Tabs {
            Layout.fillWidth: true
            inset: true
            enabled: !room.hasRoom
            opacity: enabled ? 1 : 0.6

            Tab { id: draw; objectName: "DrawToggle"; key: "DRAW"; idleColor: Theme.ink }
            Tab { id: block; objectName: "BlockToggle"; key: "BLOCK"; idleColor: Theme.ink }
            Tab { id: fives; objectName: "FivesToggle"; key: "ALLFIVES"; idleColor: Theme.ink }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 160
            visible: !room.hasRoom

            Paragraph { anchors.fill: parent; size: 36; color: Theme.inkSoft; key: "DRAW_INFO"; visible: draw.checked }
            Paragraph { anchors.fill: parent; size: 36; color: Theme.inkSoft; key: "BLOCK_INFO"; visible: block.checked }
            Paragraph { anchors.fill: parent; size: 36; color: Theme.inkSoft; key: "ALLFIVES_INFO"; visible: fives.checked }
        }
        Button { objectName: "CreateButton"; Layout.fillWidth: true; key: "CREATE_ROOM"; visible: !room.hasRoom }

        Rounded {
            Layout.fillWidth: true
            implicitHeight: 270
            radius: Theme.radius
            color: Theme.menuLight
            visible: room.hasRoom

            Label { y: 24; width: parent.width; height: 56; key: "ROOMID" }
            Label { objectName: "RoomIDLabel"; x: 32; y: 80; width: parent.width - 64; height: 170; size: 140; font.letterSpacing: 16; color: Theme.highlight }
        }
        Button { objectName: "ShareButton"; Layout.fillWidth: true; color: Theme.blue; glyph: "📋"; key: "SHARE_CODE"; visible: room.hasRoom }
        Paragraph { objectName: "WarnLabel"; Layout.fillWidth: true; size: 36; color: Theme.inkSoft; key: "LEAVE_ROOM_WARN"; visible: room.hasRoom }
        Spinner { Layout.alignment: Qt.AlignHCenter; visible: room.hasRoom }
    }
}
