import QtQuick
import QtQuick.Layouts

// A card in the middle of the canvas, as tall as its children, which it lays out in a column. With `hasTitle` it has a
// banner named "Title", and with `closable` a "CloseButton".
Item {
    id: dialog

    default property alias content: column.data
    property alias titleKey: banner.key
    property alias titleColor: banner.color
    property bool hasTitle: titleKey !== ""
    property bool closable
    property alias spacing: column.spacing

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.margin : 0, 940)
    height: column.y + column.implicitHeight + 64

    Card { anchors.fill: parent }
    ColumnLayout { id: column; x: 56; y: dialog.hasTitle ? 128 : dialog.closable ? 96 : 64; width: dialog.width - 112; spacing: 36 }
    Banner { id: banner; objectName: dialog.hasTitle ? "Title" : ""; visible: dialog.hasTitle; x: (dialog.width - width) / 2; y: -76 }
    IconButton {
        objectName: dialog.closable ? "CloseButton" : ""
        visible: dialog.closable
        anchors.right: parent.right
        anchors.rightMargin: -14
        y: -30
        color: Theme.alert
        icon: "qrc:/ui/art/close.svg"
    }
}
