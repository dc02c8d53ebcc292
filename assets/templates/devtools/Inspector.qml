import QtQuick
import QtQuick.Layouts
import Kit

Item {
    anchors.fill: parent
    // Above the ads and the consent form.
    z: 10

    Handle { objectName: "InspectorHandle"; y: 300; glyph: "🔍" }
    Sheet {
        objectName: "Inspector"

        property var components: ["InspectorScroller"]

        title: "Inspector"
        action: Button {
            objectName: "SyncButton"
            property var components: ["ToggleAutoSyncButton"]
            anchors.fill: parent
            color: Theme.blue
        }
        tabs: [
            SheetTab { objectName: "LocalTab"; text: "Local" },
            SheetTab { objectName: "RemoteTab"; text: "Remote" },
            SheetTab { objectName: "FunctionsTab"; text: "Functions" },
            SheetTab { objectName: "WatchesTab"; text: "Watches" }
        ]

        RecycledList {
            id: rows
            objectName: "InspectorRows"
            anchors.fill: parent

            delegate: Cell {
                components: ["InspectorItem"]
                height: 116

                Rounded { anchors.fill: parent; anchors.bottomMargin: 8; radius: 24; color: "#14ffffff" }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    anchors.rightMargin: 16
                    anchors.bottomMargin: 8

                    ColumnLayout {
                        spacing: 0
                        Label { objectName: "ItemName"; Layout.fillWidth: true; size: 34; horizontalAlignment: Text.AlignLeft }
                        Label { objectName: "ItemValue"; Layout.fillWidth: true; size: 32; color: Theme.highlight; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight }
                    }
                    Button { objectName: "ItemButton"; implicitWidth: 190; implicitHeight: 84; size: 32 }
                }
            }
        }
        Label { anchors.centerIn: parent; visible: rows.count === 0; text: "Nothing is being watched"; color: Theme.lightSoft }
        TextViewer { objectName: "JsonView" }
    }
}
