import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIPlayWithFriendsScreen"]

    component Offer: Card {
        id: offer

        property alias glyph: emblem.glyph
        property alias summaryKey: summary.key
        property alias buttonName: button.objectName
        property alias buttonKey: button.key
        property alias buttonColor: button.color

        Layout.fillWidth: true
        implicitHeight: 550

        Emblem { id: emblem; anchors.left: parent.left; anchors.leftMargin: 48; y: 52 }
        Paragraph { id: summary; anchors.left: parent.left; anchors.leftMargin: 332; anchors.right: parent.right; anchors.rightMargin: 48; y: 40; height: 264; size: 46; horizontalAlignment: Text.AlignLeft }
        Button { id: button; x: 48; y: 336; width: offer.width - 96 }
    }

    Header { key: "PLAY_WFRIENDS" }

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -20
        width: Math.min(parent.width - 2 * Theme.margin, 984)
        spacing: 64

        Offer { glyph: "🏠"; summaryKey: "CREATE_ROOM_DESC"; buttonName: "CreateRoomButton"; buttonKey: "CREATE_ROOM"; buttonColor: Theme.green }
        Offer { glyph: "🔑"; summaryKey: "JOIN_ROOM_DESC"; buttonName: "JoinRoomButton"; buttonKey: "JOIN_ROOM"; buttonColor: Theme.blue }
    }

    Button { objectName: "RulesButton"; anchors.horizontalCenter: parent.horizontalCenter; y: 1712; width: 440; height: 132; color: Theme.slate; glyph: "📖"; key: "RULES" }
}
