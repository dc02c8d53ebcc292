import QtQuick
import QtQuick.Layouts

// A rounded row on a card, which lays its children out from left to right and can be tapped.
Tappable {
    id: listRow

    default property alias content: row.data
    property color color: Theme.cardInset

    implicitHeight: 124

    Rounded { anchors.fill: parent; radius: 36; color: listRow.pressed ? Qt.darker(listRow.color, 1.08) : listRow.color }
    RowLayout { id: row; anchors.fill: parent; anchors.leftMargin: 32; anchors.rightMargin: 28; spacing: 24 }
}
