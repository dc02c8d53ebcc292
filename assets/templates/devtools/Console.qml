import QtQuick
import Kit

Item {
    property var components: ["DeveloperConsole"]

    anchors.fill: parent
    // Above the inspector.
    z: 11

    Handle { objectName: "ConsoleHandle"; y: 208; glyph: "🛠️" }
    Sheet {
        objectName: "Console"
        title: "Console"
        action: Button { objectName: "SendLogButton"; anchors.fill: parent; color: Theme.blue; text: "Send Log" }
        tabs: [
            SheetTab { objectName: "LogTab"; text: "Log" },
            SheetTab { objectName: "OptionsTab"; text: "Options" }
        ]

        RecycledList {
            objectName: "LogEntries"
            anchors.fill: parent

            delegate: Cell {
                id: entry

                property string caption
                property string logType: "Log"
                property int repeats: 1

                components: ["ConsoleCell"]
                height: 100

                Rounded { anchors.fill: parent; anchors.bottomMargin: 8; radius: 20; color: "#14ffffff" }
                Rounded {
                    x: 16
                    y: 16
                    width: 10
                    height: 60
                    radius: 5
                    color: entry.logType === "Log" ? Theme.slate : entry.logType === "Warning" ? Theme.gold : Theme.alert
                }
                Label {
                    x: 44
                    width: entry.width - x - (count.visible ? count.width + 40 : 20)
                    height: 92
                    size: 30
                    fontSizeMode: Text.FixedSize
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    text: entry.caption
                }
                Label { id: count; x: entry.width - width - 24; height: 92; visible: entry.repeats > 1; size: 30; color: Theme.highlight; text: "×" + entry.repeats }
                Tappable { objectName: "CellButton"; anchors.fill: parent }
            }
        }
        RecycledGrid {
            objectName: "Options"
            anchors.fill: parent
            cellWidth: Math.floor(width / 3)
            cellHeight: 110

            delegate: Cell {
                id: option

                property string caption

                components: ["ConsoleCell"]

                Button { objectName: "CellButton"; anchors.fill: parent; anchors.margins: 5; color: Theme.slate; size: 30; text: option.caption }
            }
        }
        TextViewer { objectName: "EntryView" }
    }
}
