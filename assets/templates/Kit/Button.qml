import QtQuick

// The main button. Its caption is `key`, or what code sets through a MultiLabel. An icon may stand before it.
Tappable {
    id: button

    property color color: Theme.green
    property alias key: caption.key
    property alias text: caption.text
    property int size: Math.min(56, height * 0.36)
    property alias icon: picture.source
    property alias glyph: picture.glyph

    implicitWidth: 820
    implicitHeight: 160
    opacity: interactable ? 1 : 0.55

    Slab {
        anchors.fill: parent
        color: button.interactable ? button.color : Theme.slate
        sunk: button.pressed

        Row {
            anchors.centerIn: parent
            spacing: 16
            Picture {
                id: picture
                anchors.verticalCenter: parent.verticalCenter
                visible: source !== "" || glyph !== ""
                width: button.size * 1.35
                height: width
            }
            Label {
                id: caption
                readonly property real room: button.width - 56 - (picture.visible ? picture.width + 16 : 0)
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(measure.advanceWidth) + 6, room)
                height: button.height - 28
                size: button.size
                wrapMode: Text.WordWrap
                color: button.interactable && Qt.colorEqual(button.color, Theme.gold) ? Theme.goldInk : Theme.light
                TextMetrics { id: measure; font: caption.font; text: caption.text }
            }
        }
    }
}
