import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

ScreenRoot {
    id: screen

    property bool loading
    property bool failed

    components: ["UIOurGamesScreen"]

    Header { key: "MORE_GAMES" }
    Sheet {
        RecycledList {
            id: list
            objectName: "Games"
            anchors.fill: parent
            anchors.margins: 36

            delegate: Cell {
                id: cell
                height: 228

                ListRow {
                    objectName: "Game"
                    width: cell.width
                    height: 208

                    Picture { objectName: "GameImg"; implicitWidth: 160; implicitHeight: 160; glyph: "🎲" }
                    Paragraph { objectName: "GameName"; Layout.fillWidth: true; Layout.fillHeight: true; size: 48; horizontalAlignment: Text.AlignLeft }
                    Rounded {
                        implicitWidth: 88
                        implicitHeight: 88
                        radius: 44
                        color: Theme.green
                        Picture { anchors.centerIn: parent; width: 44; height: 44; source: "qrc:/ui/art/next.svg"; pointing: true }
                    }
                }
            }
        }
        Spinner { anchors.centerIn: parent; visible: list.count === 0 && screen.loading }
        Column {
            anchors.centerIn: parent
            spacing: 32
            visible: list.count === 0 && !screen.loading

            Picture { x: 230; width: 220; height: 220; glyph: screen.failed ? "📡" : "🎲" }
            Paragraph { width: 680; height: 130; key: "UNABLE_CONNECT"; visible: screen.failed }
            Paragraph { width: 680; height: 130; key: "COMMING_SOON"; visible: !screen.failed }
        }
    }
}
