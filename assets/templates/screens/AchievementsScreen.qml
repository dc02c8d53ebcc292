import QtQuick
import Kit
import "../menus"

ScreenRoot {
    components: ["UIAchievementScreen"]

    Header { key: "ACHIEVEMENTS"; besideCoins: true }

    RecycledList {
        objectName: "Achievements"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 224
        width: Math.min(parent.width - 2 * Theme.margin, 984)
        height: parent.height - y

        delegate: Cell {
            id: cell
            height: 228

            Card {
                width: cell.width
                height: 196
                radius: Theme.radius

                Rounded {
                    anchors.left: parent.left; anchors.leftMargin: 28; y: 34; width: 128; height: 128
                    radius: 64
                    color: claim.visible || claimed.visible ? Theme.highlight : Theme.cardInset
                    Picture { anchors.centerIn: parent; glyph: "🏅"; opacity: claim.visible || claimed.visible ? 1 : 0.45 }
                }
                Paragraph {
                    objectName: "AchievementLabel"
                    anchors.left: parent.left; anchors.leftMargin: 180; anchors.right: parent.right; anchors.rightMargin: 280; y: 20; height: bar.visible ? 108 : 156
                    size: 38
                    horizontalAlignment: Text.AlignLeft
                }
                ProgressBar { id: bar; objectName: "FillBar"; anchors.left: parent.left; anchors.leftMargin: 180; anchors.right: parent.right; anchors.rightMargin: 290; y: 134; color: Theme.cardInset; fillColor: Theme.green }
                Item {
                    objectName: "Reward"
                    anchors.right: parent.right; anchors.rightMargin: 28; width: 230; height: 196

                    Label { objectName: "RewardTitle"; y: 36; width: parent.width; height: 44; size: 30; color: Theme.inkSoft; key: "REWARD" }
                    Pill {
                        y: claim.visible ? 14 : 86
                        width: parent.width
                        height: 68
                        inset: true
                        Picture { anchors.left: parent.left; anchors.leftMargin: 8; y: 8; width: 52; height: 52; source: "qrc:/ui/art/coin.svg" }
                        Label { objectName: "RewardLabel"; anchors.left: parent.left; anchors.leftMargin: 64; width: 150; height: parent.height; size: 36; color: Theme.ink }
                    }
                    Button { id: claim; objectName: "ClaimButton"; y: 90; width: parent.width; height: 90; size: 38; key: "CLAIM" }
                }
                CheckBadge { id: claimed; objectName: "Claimed"; anchors.right: parent.right; anchors.rightMargin: 195 - width; y: 46; implicitWidth: 104 }
            }
        }
    }
}
