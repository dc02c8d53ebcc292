import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIModeSelectionScreen"]

    // A mode with two bones that stand for it. Code may change its `order`.
    component ModeCard: Tappable {
        id: mode

        property int order
        property alias titleKey: title.key
        property alias summaryKey: summary.key
        property alias tint: well.color
        property var bones

        Layout.row: order
        Layout.column: 0
        Layout.fillWidth: true
        implicitHeight: 350
        scale: pressed ? 0.97 : 1

        Card { anchors.fill: parent }
        Rounded {
            id: well
            anchors.left: parent.left
            anchors.leftMargin: 28
            y: 28
            width: 270
            height: mode.height - 56
            radius: 36

            Picture { x: 38; y: 52; width: 100; height: 200; rotation: -13; source: `qrc:/bones/bones/0/${mode.bones[0]}.svg` }
            Picture { x: 130; y: 44; width: 100; height: 200; rotation: 11; source: `qrc:/bones/bones/0/${mode.bones[1]}.svg` }
        }
        Label { id: title; anchors.left: parent.left; anchors.leftMargin: 334; anchors.right: parent.right; anchors.rightMargin: 40; y: 34; height: 84; size: 66; color: Theme.ink; horizontalAlignment: Text.AlignLeft }
        Paragraph {
            id: summary
            anchors.left: title.left
            anchors.right: title.right
            y: 124
            height: mode.height - y - 30
            size: 38
            color: Theme.inkSoft
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
        }
    }

    Header { key: "SELECT_MODE" }

    GridLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -20
        width: Math.min(parent.width - 2 * Theme.margin, 984)
        rowSpacing: 44

        ModeCard { objectName: "DrawButton"; order: 0; titleKey: "DRAW"; summaryKey: "DRAW_INFO"; tint: Theme.green; bones: [24, 8] }
        ModeCard { objectName: "BlockButton"; order: 1; titleKey: "BLOCK"; summaryKey: "BLOCK_INFO"; tint: Theme.blue; bones: [11, 27] }
        ModeCard { objectName: "FivesButton"; order: 2; titleKey: "ALLFIVES"; summaryKey: "ALLFIVES_INFO"; tint: Theme.alert; bones: [15, 20] }
        Button {
            property int order: 3

            objectName: "FastDrawButton"
            Layout.row: order
            Layout.column: 0
            Layout.fillWidth: true
            color: Theme.gold
            glyph: "⏱️"
            key: "DRAW_FAST_MODE"
        }
    }

    Button { objectName: "RulesButton"; anchors.horizontalCenter: parent.horizontalCenter; y: 1712; width: 440; height: 132; color: Theme.slate; glyph: "📖"; key: "RULES" }
}
