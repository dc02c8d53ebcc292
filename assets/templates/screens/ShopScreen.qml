import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIShopScreen"]
    isPopup: true

    Dialog {
        titleKey: "STORE"
        closable: true

        Pill {
            objectName: "RevealItem"
            Layout.fillWidth: true
            implicitHeight: 660
            inset: true

            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 36
                width: 240
                height: 240
                source: "qrc:/ui/art/wand.svg"

                Pill {
                    anchors.left: parent.left
                    anchors.leftMargin: 170
                    y: 150
                    width: 140
                    height: 88
                    color: Theme.gold

                    Label { objectName: "ItemLabel"; anchors.fill: parent; anchors.margins: 8; size: 56; color: Theme.goldInk }
                }
            }
            Paragraph { x: 40; y: 300; width: parent.width - 80; height: 140; size: 40; key: "WAND_DESC" }
            Button { objectName: "BuyButton"; x: 40; y: 460; width: parent.width - 80; icon: "qrc:/ui/art/coin.svg" }
        }
        Button {
            readonly property var components: ["ShopRewardedAdButton"]
            readonly property string origin: "ShopScreen"

            objectName: "AdButton"
            Layout.fillWidth: true
            implicitHeight: 140
            color: Theme.blue
            icon: "qrc:/ui/art/ad-coins.svg"
        }
    }
}
