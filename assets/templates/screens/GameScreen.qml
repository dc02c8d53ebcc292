import QtQuick
import Kit
import "../table"

ScreenRoot {
    id: table

    // In the order in which they hear the match: the board, then the hands, and the opponent's seat last.
    components: ["UIGameScreen", "BoardRenderer", "MainPlayerPanel", "BoneyardPanel", "AdversaryPanel", "ActionHintPanel",
                 "AdversaryManager", "ChatBot"]
    destroyOnClose: true
    hasBackdrop: false
    openingScale: 1
    // A line of dominoes is geometry, not writing: the table reads the same in every language.
    LayoutMirroring.enabled: false

    component Counter: Pill {
        x: 36
        y: 304
        width: 152
        height: 88
        visible: false

        Picture { x: 30; y: 16; width: 28; height: 56; source: "qrc:/bones/bones/0/back.svg" }
        Label { objectName: "BoneyardCount"; x: 66; width: 66; height: 88; size: 40 }
    }

    Backdrop { objectName: "Felt"; source: "" }

    // The middle of the canvas is kept clear for the line of play.
    Item { objectName: "ValidArea"; y: 420; width: table.width; height: 1080 }
    Item { objectName: "BoneRoot" }

    Counter { id: boneyardInfo; objectName: "BoneyardInfo" }
    Counter { objectName: "BonesLabel"; x: table.width - width - 36 }
    Item { objectName: "BoneyardAnchor"; x: 66; y: 320; width: 28; height: 56 }
    BoneTray {
        objectName: "AdversaryHand"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 292
        roomWidth: table.width - 400
        roomHeight: 124
        largestSlot: 56
        mostInOneRow: 21
        spacing: 8
    }

    Rounded {
        id: tray
        y: 1610
        width: table.width
        height: table.height - y + Stage.bleedY + radius
        radius: 56
        color: Theme.glass
    }
    BoneTray {
        objectName: "Hand"
        anchors.horizontalCenter: parent.horizontalCenter
        y: (tray.y + table.height - height) / 2 + 6
        roomWidth: table.width - 56
        roomHeight: 280
        liftsPlayable: true
        touchable: true
    }
    Pill {
        objectName: "Hint"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1506
        width: Math.max(360, hint.contentWidth + 80)
        height: 92
        color: "#b3041220"
        opacity: 0

        Label { id: hint; anchors.centerIn: parent; width: table.width - 400; height: 84; size: 38; wrapMode: Text.WordWrap; color: Theme.highlight }
    }

    TopBar { width: table.width }

    Item {
        objectName: "Boneyard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 890
        width: Math.min(table.width - 64, 980)
        height: 600
        opacity: 0
        visible: opacity > 0

        Rounded { anchors.fill: parent; radius: 56; color: "#e0061a20"; border.color: Theme.rim; border.width: 2 }
        MouseArea { anchors.fill: parent }
        Label { y: 20; width: parent.width; height: 80; size: 48; key: "NOMOVES"; color: Theme.highlight }
        BoneTray {
            objectName: "BoneyardSlots"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 112 + (roomHeight - height) / 2
            roomWidth: parent.width - 64
            roomHeight: 452
            mostInOneRow: 7
            spacing: 20
            touchable: true
        }
    }

    Item {
        objectName: "DropZones"
        anchors.fill: parent
        visible: false

        Item { objectName: "GeneralDropZone"; anchors.fill: parent }
        Item { objectName: "BoardDropZone"; y: 270; width: table.width; height: tray.y - y }
    }
    Item { objectName: "AnimationPlane"; anchors.fill: parent }
    // A bubble's tail reaches 6 units above it.
    TableExtras { bubblesTop: boneyardInfo.y + boneyardInfo.height + 8 }
}
