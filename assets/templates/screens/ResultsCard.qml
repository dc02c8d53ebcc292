import QtQuick
import QtQuick.Layouts
import Kit

// How a match went, for both results screens. Its children follow below the rounds.
Item {
    id: results
    objectName: "Outcome"

    default property alias content: column.data
    property bool wonGame

    component Side: ColumnLayout {
        id: side

        property string player
        property bool isWinner

        Layout.preferredWidth: 1
        spacing: 6

        Portrait {
            objectName: side.player + "Portrait"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 240
            ringColor: side.isWinner ? Theme.gold : Qt.darker(Theme.cardInset, 1.12)
        }
        Label { objectName: side.player + "NameLabel"; Layout.fillWidth: true; Layout.preferredHeight: 72; size: 44; minimumPixelSize: 30; elide: Text.ElideRight; color: Theme.ink }
        Label { objectName: side.player + "ScoreLabel"; Layout.fillWidth: true; Layout.preferredHeight: 130; size: 116; color: side.isWinner ? Theme.green : Theme.inkSoft }
    }

    component Tally: Pill {
        id: tally

        property alias key: caption.key
        property string valueName

        Layout.fillWidth: true
        implicitHeight: 96
        inset: true

        Label { id: caption; anchors.left: parent.left; anchors.leftMargin: 32; width: tally.width - 130; height: tally.height; size: 36; lineHeight: 0.9; wrapMode: Text.WordWrap; color: Theme.inkSoft; horizontalAlignment: Text.AlignLeft }
        Label { objectName: tally.valueName; anchors.right: parent.right; anchors.rightMargin: 24; width: 74; height: tally.height; size: 48; color: Theme.ink }
    }

    implicitWidth: 940
    implicitHeight: column.y + column.implicitHeight + 60

    Sunburst { visible: results.wonGame; x: (results.width - width) / 2; y: -400; width: 900; height: 900 }
    Card { anchors.fill: parent }
    Banner { objectName: "WonPanel"; visible: results.wonGame; x: (results.width - width) / 2; y: -76; key: "VICTORY" }
    Banner { objectName: "LostPanel"; visible: !results.wonGame; x: (results.width - width) / 2; y: -76; color: Theme.slate; key: "YOU_LOST" }

    ColumnLayout {
        id: column
        x: 60
        y: 150
        width: results.width - 2 * x
        spacing: 22

        RowLayout {
            spacing: 40

            Side { player: "P1"; isWinner: results.wonGame }
            Side { player: "P2"; isWinner: !results.wonGame }
        }
        RowLayout {
            spacing: 22

            Tally { key: "ROUNDS_WON"; valueName: "RoundsWonValueLabel" }
            Tally { key: "TOTAL_ROUNDS"; valueName: "TotalRoundsValueLabel" }
        }
    }
}
