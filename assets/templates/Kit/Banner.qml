import QtQuick

// The title that straddles the top edge of a card.
Slab {
    id: banner

    property alias key: title.key
    property alias text: title.text

    implicitWidth: 660
    implicitHeight: 160

    Label {
        id: title
        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        size: 68
        wrapMode: Text.WordWrap
        color: Qt.colorEqual(banner.color, Theme.gold) ? Theme.goldInk : Theme.light
    }
}
