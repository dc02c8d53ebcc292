import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

ScreenRoot {
    components: ["UIUserScreen"]

    component Total: Item {
        property alias name: figure.objectName
        property alias key: caption.key
        property alias ink: figure.color

        Layout.fillWidth: true
        Layout.fillHeight: true

        Label { id: figure; width: parent.width; y: 8; height: 76; size: 64; color: Theme.ink }
        Label { id: caption; x: 8; y: 84; width: parent.width - 16; height: 44; size: 30; color: Theme.inkSoft }
    }

    component Door: Tappable {
        id: door

        property alias key: caption.key
        property alias glyph: picture.glyph
        property alias icon: picture.source

        Layout.fillWidth: true
        implicitHeight: 124
        scale: pressed ? 0.96 : 1

        Pill { anchors.fill: parent; radius: Theme.radius }
        Picture { id: picture; anchors.left: parent.left; anchors.leftMargin: 22; y: 20; width: 84; height: 84 }
        Label { id: caption; anchors.left: parent.left; anchors.leftMargin: 122; anchors.right: parent.right; anchors.rightMargin: 16; y: 8; height: 108; size: 36; wrapMode: Text.WordWrap; horizontalAlignment: Text.AlignLeft }
    }

    Header { key: "PROFILE" }

    Flickable {
        objectName: "ScrollRect"
        anchors.fill: parent
        anchors.topMargin: 208
        contentHeight: page.height + 80
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            width: Math.min(parent.width - 2 * Theme.margin, 984)
            spacing: 40

            Card {
                objectName: "UserView"
                width: page.width
                height: 512

                Portrait { id: portrait; objectName: "Portrait"; anchors.left: parent.left; anchors.leftMargin: 40; y: 40; width: 260; height: 260; ringColor: Theme.gold }
                Tappable { objectName: "AltChangeAvatarButton"; anchors.fill: portrait }
                Label {
                    objectName: "NameLabel"
                    anchors.left: parent.left; anchors.leftMargin: 336; anchors.right: parent.right; anchors.rightMargin: 156; y: 52; height: 116
                    size: 58
                    minimumPixelSize: 30
                    color: Theme.ink
                    wrapMode: text.length > 16 ? Text.Wrap : Text.NoWrap
                    horizontalAlignment: Text.AlignLeft
                }
                IconButton { objectName: "ChangeUserNameButton"; anchors.right: parent.right; anchors.rightMargin: 136 - width; y: 62; glyph: "✏️"; color: Theme.blue }
                LevelBar { anchors.left: parent.left; anchors.leftMargin: 328; anchors.right: parent.right; anchors.rightMargin: 40; y: 180; height: 104; inset: true }
                Rounded {
                    x: 32; y: 332; width: page.width - 64; height: 148
                    radius: 36
                    color: Theme.cardInset

                    RowLayout {
                        anchors.fill: parent
                        Total { name: "TotalPlayedLabel"; key: "GAMES_PLAYED" }
                        Total { name: "TotalWonLabel"; key: "WON"; ink: Theme.green }
                        Total { name: "TotalLostLabel"; key: "LOST"; ink: Theme.alert }
                    }
                }
            }

            GridLayout {
                width: page.width
                columns: 2
                columnSpacing: 24
                rowSpacing: 24

                Door { objectName: "ChangeAvatarButton"; key: "CHANGE_AVATAR"; glyph: "😀" }
                Door { objectName: "ChangeCountryButton"; key: "CHANGE_COUNTRY"; glyph: "🌍" }
                Door { objectName: "BonesButton"; key: "CHANGE_PIPSTONE"; icon: "qrc:/bones/bones/0/18.svg" }
                Door { objectName: "BackgroundButton"; key: "CHANGE_BACKGROUND"; glyph: "🎨" }
                Button {
                    objectName: "AchievementsButton"
                    Layout.fillWidth: true
                    implicitWidth: 0
                    implicitHeight: 140
                    size: 44
                    color: Theme.gold
                    glyph: "🎖️"
                    key: "ACHIEVEMENTS"
                    Badge { objectName: "AchievementWarn"; x: parent.width - 36; y: -10 }
                }
                Button { objectName: "FacebookButton"; Layout.fillWidth: true; implicitWidth: 0; implicitHeight: 140; size: 44; color: Theme.blue; glyph: "🔑" }
            }

            StatisticsCard { objectName: "GlobalStatsPanel"; width: page.width; ribbonColor: Theme.ink }
            StatisticsCard { objectName: "DrawStatsPanel"; width: page.width; ribbonColor: Theme.green }
            StatisticsCard { objectName: "BlockStatsPanel"; width: page.width; ribbonColor: Theme.blue }
            StatisticsCard { objectName: "FivesStatsPanel"; width: page.width; ribbonColor: Theme.alert }
        }
    }
}
