import QtQuick
import Kit

// A tab whose caption is not translated.
Tab {
    id: tab

    property alias text: title.text

    Label { id: title; anchors.fill: parent; size: 36; color: tab.checked ? Theme.goldInk : Theme.light }
}
