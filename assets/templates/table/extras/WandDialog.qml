import QtQuick
import QtQuick.Layouts
import Kit

// A dialog about the wand, over a dimmed table.
Item {
    id: popup

    default property alias content: column.data
    property alias titleKey: dialog.titleKey
    property bool on

    anchors.fill: parent
    opacity: on ? 1 : 0
    visible: opacity > 0
    enabled: on

    Behavior on opacity { NumberAnimation { duration: Theme.transition } }

    Scrim {}
    Dialog {
        id: dialog
        scale: 0.85 + 0.15 * popup.opacity

        Emblem { Layout.alignment: Qt.AlignHCenter; glyph: "🪄" }
        Paragraph { key: "WAND_DESC"; Layout.fillWidth: true }
        ColumnLayout { id: column; spacing: Theme.gap }
    }
}
