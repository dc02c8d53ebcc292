import QtQuick
import Kit
import "../menus"

ScreenRoot {
    components: ["UIRulesScreen"]

    // The value of an open end.
    component End: Rounded {
        property int value

        width: 68
        height: 68
        radius: 34
        color: Theme.gold
        Label { anchors.fill: parent; size: 44; color: Theme.goldInk; text: parent.value }
    }

    // A line whose ends are 6 and 4, and a hand in which nothing fits it.
    component StuckHand: Item {
        End { x: 58; y: 90; value: 6 }
        ExampleBone { x: 142; y: 82; first: 6; second: 3 }
        ExampleBone { x: 312; y: 40; first: 3; second: 3; upright: true }
        ExampleBone { x: 398; y: 82; first: 3; second: 1 }
        ExampleBone { x: 568; y: 82; first: 1; second: 4 }
        End { x: 752; y: 90; value: 4 }

        Pill { x: 20; y: 340; width: 432; height: 224; radius: 36 }
        ExampleBone { x: 48; y: 368; first: 5; second: 2; upright: true; opacity: 0.6 }
        ExampleBone { x: 145; y: 368; first: 2; second: 0; upright: true; opacity: 0.6 }
        ExampleBone { x: 242; y: 368; first: 5; second: 1; upright: true; opacity: 0.6 }
    }

    Header { key: "RULES" }

    Tabs {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 212
        width: sheet.width
        Tab { objectName: "DrawToggle"; key: "DRAW" }
        Tab { objectName: "BlockToggle"; key: "BLOCK" }
        Tab { objectName: "FivesToggle"; key: "ALLFIVES" }
    }

    Sheet {
        id: sheet
        y: 352

        RulesPage {
            objectName: "DrawView"
            summaryKey: "DRAW_INFO"
            rulesKey: "RULES_DRAW"

            StuckHand {}
            Rounded { x: 333; y: 302; width: 100; height: 184; radius: 18; color: Theme.gold }
            ExampleBone { x: 341; y: 310; first: 4; second: 2; upright: true }
            Picture { x: 484; y: 412; width: 80; height: 80; source: "qrc:/ui/art/back.svg" }
            ExampleBone { x: 600; y: 372; faceDown: true; upright: true; rotation: -12 }
            ExampleBone { x: 670; y: 360; faceDown: true; upright: true }
            ExampleBone { x: 740; y: 372; faceDown: true; upright: true; rotation: 12 }
        }

        RulesPage {
            objectName: "BlockView"
            summaryKey: "BLOCK_INFO"
            rulesKey: "RULES_BLOCK"

            StuckHand {}
            ExampleBone { x: 339; y: 368; first: 2; second: 2; upright: true; opacity: 0.6 }
            Picture { x: 590; y: 340; width: 150; height: 150; glyph: "✋" }
            Label { x: 480; y: 496; width: 370; height: 60; size: 44; key: "NOMOVES" }
        }

        RulesPage {
            objectName: "FivesView"
            summaryKey: "ALLFIVES_INFO"
            rulesKey: "RULES_ALLFIVES"

            End { x: 126; y: 294; value: 6 }
            ExampleBone { x: 210; y: 286; first: 6; second: 5 }
            Rounded { x: 380; y: 236; width: 100; height: 184; radius: 18; color: Theme.gold }
            ExampleBone { x: 388; y: 244; first: 5; second: 5; upright: true }
            ExampleBone { x: 482; y: 286; first: 5; second: 1 }
            End { x: 666; y: 294; value: 1 }
            ExampleBone { x: 388; y: 66; first: 3; second: 5; upright: true }
            End { x: 488; y: 74; value: 3 }
            Pill {
                x: 180; y: 466; width: 500; height: 104
                Label { anchors.fill: parent; size: 60; text: "6 + 3 + 1 = 10" }
            }
        }
    }
}
