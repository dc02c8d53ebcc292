import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UICoinRewardScreen"]
    isPopup: true

    Dialog {
        titleKey: "REWARD"
        spacing: 28

        CoinPile { objectName: "CoinSource"; Layout.alignment: Qt.AlignHCenter }
        Label { objectName: "RewardLabel"; Layout.fillWidth: true; size: 130; color: Theme.green }
        Paragraph { objectName: "TitleLabel"; Layout.fillWidth: true; size: 46 }
        Button { objectName: "ClaimButton"; Layout.fillWidth: true; key: "CLAIM" }
        Button { objectName: "AdButton"; Layout.fillWidth: true; implicitHeight: 140; interactable: false; color: Theme.blue; icon: "qrc:/ui/art/ad-coins.svg"; readonly property string origin: "CoinRewardScreen" }
    }
}
