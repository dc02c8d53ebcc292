import QtQuick
import QtQuick.Layouts
import Kit

// Rows of which one is chosen. Code binds it as a SimpleSelectionAdapter.
RecycledList {
    delegate: Cell {
        id: cell

        property bool selected

        height: 132

        ListRow {
            objectName: "Row"
            width: cell.width
            height: 116
            color: cell.selected ? Theme.gold : Theme.cardInset

            Picture { objectName: "RowPicture"; visible: glyph !== "" || source !== ""; implicitWidth: 80; implicitHeight: 80 }
            Label {
                objectName: "RowLabel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                size: 42
                color: cell.selected ? Theme.goldInk : Theme.ink
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
            }
            CheckBadge { visible: cell.selected }
        }
    }
}
