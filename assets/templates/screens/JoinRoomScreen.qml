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
            // Room for a whole pasted invitation, from which the code is taken.
            maximumLength: 400
            alignment: TextInput.AlignHCenter
            placeholderKey: "ENTER_ROOMID"
        }
        Button { objectName: "JoinButton"; Layout.fillWidth: true; color: Theme.blue; key: "JOIN_ROOM" }
    }
}
