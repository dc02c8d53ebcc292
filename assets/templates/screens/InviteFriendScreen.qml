import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIInviteFriendScreen"]
    isPopup: true

    Dialog {
        titleKey: "INVFRIEND_BUTTON"
        closable: true

        Paragraph { Layout.fillWidth: true; key: "INVITE_FRIEND_DESC" }
        CoinPile { Layout.alignment: Qt.AlignHCenter }
        Paragraph { objectName: "FriendJoinRewardLabel"; Layout.fillWidth: true; size: 54; color: Theme.green }
        Button { objectName: "ShareButton"; Layout.fillWidth: true; color: Theme.blue; glyph: "💌"; key: "INVITE_SEND_LINK" }
    }
}
