import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    id: screen

    // For the first places in turn; the last is for all that follow.
    readonly property var positionImages: ["👑", "🌟", "⭐", "🔹"]
    readonly property real sheetWidth: Math.min(984, width - 2 * Theme.margin)

    component Notice: Column {
        property alias glyph: picture.glyph
        property alias key: message.key

        anchors.centerIn: parent
        width: parent.width - 160
        spacing: 36
        visible: false

        Picture { id: picture; anchors.horizontalCenter: parent.horizontalCenter; width: 240; height: 240 }
        Paragraph { id: message; width: parent.width; height: 200; size: 46 }
    }

    components: ["UILeaderboardScreen"]

    Header { key: "LEADERBOARD" }

    Tabs {
        id: tabs
        anchors.horizontalCenter: parent.horizontalCenter
        y: 230
        width: screen.sheetWidth

        Tab { key: "DAILY_LEADERBOARD"; interactable: false; checked: !monthly.checked }
        Tab { key: "MONTHLY_LEADERBOARD"; interactable: false; checked: monthly.checked }
    }
    // The switch lies over whichever tab is not chosen.
    Tappable {
        id: monthly

        property bool checked

        objectName: "MonthlyToggle"
        x: tabs.x + (checked !== LayoutMirroring.enabled ? 0 : width)
        y: tabs.y
        width: tabs.width / 2
        height: tabs.height
    }

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 376
        width: screen.sheetWidth
        height: standing.y - y - 48

        RecycledList {
            objectName: "Scroller"
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            delegate: Cell {
                id: row

                property bool mine

                height: 136

                ListRow {
                    anchors.fill: parent
                    interactable: false
                    color: row.mine ? Qt.lighter(Theme.blue, 1.8) : Theme.cardInset

                    Label { objectName: "IndexLabel"; Layout.preferredWidth: 84; size: 46; color: Theme.ink }
                    Portrait { implicitWidth: 112 }
                    Label {
                        objectName: "NameLabel"
                        Layout.fillWidth: true
                        size: 42
                        minimumPixelSize: 30
                        elide: Text.ElideRight
                        color: Theme.ink
                        horizontalAlignment: Text.AlignLeft
                    }
                    Picture { objectName: "StarImg"; implicitWidth: 64; implicitHeight: 64 }
                    Label { objectName: "WinsLabel"; Layout.preferredWidth: 96; size: 50; color: Theme.ink }
                }
            }
        }
        Notice { objectName: "EmptyNotice"; glyph: "🏆"; key: "LEADERBOARD_INFO" }
        Notice { objectName: "FailedNotice"; glyph: "📡"; key: "UNABLE_CONNECT" }
    }

    Pill {
        id: standing
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - height - 64
        width: screen.sheetWidth
        height: 210

        Portrait { objectName: "PlayerPortrait"; anchors.left: parent.left; anchors.leftMargin: 32; y: 30; ringColor: Theme.gold }
        Label { objectName: "PlayerNameLabel"; anchors.left: parent.left; anchors.leftMargin: 216; y: 32; width: parent.width - 460; height: 70; size: 48; elide: Text.ElideRight; horizontalAlignment: Text.AlignLeft }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 216
            y: 112
            spacing: 12

            Label { height: 64; size: 44; color: Theme.highlight; text: "#" }
            Label { objectName: "PlayerPositionLabel"; height: 64; size: 48; color: Theme.highlight }
            Picture { objectName: "PlayerPositionImg"; width: 64; height: 64 }
        }
        Label { objectName: "PlayerWinLabel"; anchors.right: parent.right; anchors.rightMargin: 40; y: 28; width: 180; height: 100; size: 84 }
        Label { anchors.right: parent.right; anchors.rightMargin: 40; y: 128; width: 180; height: 50; size: 34; color: Theme.lightSoft; key: "WINS" }
    }
}
