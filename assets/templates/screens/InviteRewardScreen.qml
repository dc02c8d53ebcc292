import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIInviteRewardScreen"]
    isPopup: true

    Dialog {
        titleKey: "FRIEND_JOINED"

        CoinPile { objectName: "CoinSource"; Layout.alignment: Qt.AlignHCenter }
        Paragraph { objectName: "RewardDescLabel"; Layout.fillWidth: true; size: 48 }
        Button { objectName: "CloseButton"; Layout.fillWidth: true; key: "OK" }
    }
}
