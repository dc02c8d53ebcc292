import QtQuick
import QtQuick.Layouts
import Kit

// The dark sheet of a developer tool: a title, one action and a row of tabs above its content.
Item {
    id: sheet

    default property alias content: body.data
    property alias title: heading.text
    property alias action: actionSlot.data
    property alias tabs: tabRow.content

    anchors.fill: parent
    anchors.topMargin: 400
    visible: false

    Rounded { width: sheet.width; height: sheet.height + radius + Stage.bleedY; radius: Theme.radius; color: Theme.menuDark; border.color: Theme.rim; border.width: 2 }
    MouseArea { anchors.fill: parent; onWheel: wheel => wheel.accepted = true }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.gap
        spacing: 20

        RowLayout {
            spacing: Theme.gap
            Label { id: heading; Layout.fillWidth: true; Layout.leftMargin: 16; size: 56; horizontalAlignment: Text.AlignLeft }
            Item { id: actionSlot; implicitWidth: 300; implicitHeight: 96 }
            IconButton { objectName: "SheetCloseButton"; color: Theme.alert; icon: "qrc:/ui/art/close.svg" }
        }
        Tabs { id: tabRow; Layout.fillWidth: true; implicitHeight: 104 }
        Item { id: body; Layout.fillWidth: true; Layout.fillHeight: true }
    }
}
