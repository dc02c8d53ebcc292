import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIJoinRoomScreen"]

    Header { key: "PLAY_WFRIENDS" }

    Dialog {
        titleKey: "JOIN_ROOM"

        Emblem { Layout.alignment: Qt.AlignHCenter; glyph: "🔑" }
        Paragraph { Layout.fillWidth: true; key: "JOIN_ROOM_DESC" }
        TextBox {
            objectName: "RoomIDField"
            Layout.fillWidth: true
            implicitHeight: 160
            size: 68
            maximumLength: 12
            alignment: TextInput.AlignHCenter
            placeholderKey: "ENTER_ROOMID"
        }
        Button { objectName: "JoinButton"; Layout.fillWidth: true; color: Theme.blue; key: "JOIN_ROOM" }
    }
}
