import QtQuick
import Kit

// Collectables on a card. Code binds it as a SelectionScrollerAdapter.
RecycledGrid {
    property int columns: 3

    cellWidth: Math.floor(width / columns)
    cellHeight: cellWidth + 24

    delegate: Cell {
        Tappable {
            id: slot
            objectName: "Slot"
            anchors.fill: parent
            anchors.margins: 14
            anchors.bottomMargin: 38
            scale: pressed ? 0.95 : 1

            Rounded {
                anchors.fill: parent
                radius: Theme.radius
                color: Theme.cardInset
                border.color: Theme.green
                border.width: checkmark.visible ? 8 : 0
            }
            Picture { objectName: "MainImg"; anchors.fill: parent; anchors.margins: 24 }
            CheckBadge { id: checkmark; objectName: "Checkmark"; x: (slot.width - width) / 2; y: slot.height - 42 }
            Rounded {
                objectName: "PriceContainer"
                x: (slot.width - width) / 2
                y: slot.height - 40
                width: 190
                height: 68
                radius: height / 2
                color: Theme.ink
                Picture { anchors.left: parent.left; anchors.leftMargin: 8; y: 8; width: 52; height: 52; source: "qrc:/ui/art/coin.svg" }
                Label { objectName: "PriceLabel"; anchors.left: parent.left; anchors.leftMargin: 62; width: 114; height: parent.height; size: 36 }
            }
        }
    }
}
