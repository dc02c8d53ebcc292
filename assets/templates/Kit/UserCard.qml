import QtQuick

// Who the player is. Code binds it as a UserView.
Item {
    id: card

    property bool opensProfile

    implicitWidth: 640
    implicitHeight: 168
    scale: area.pressed ? 0.98 : 1

    Pill { anchors.fill: parent }
    Portrait { objectName: "Portrait"; anchors.left: parent.left; anchors.leftMargin: 10; y: 9 }
    Label { objectName: "NameLabel"; anchors.left: parent.left; anchors.leftMargin: 184; anchors.right: parent.right; anchors.rightMargin: 32; y: 14; height: 62; size: 46; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight; minimumPixelSize: 30 }
    LevelBar { anchors.left: parent.left; anchors.leftMargin: 178; anchors.right: parent.right; anchors.rightMargin: 32; y: 78; height: 78 }
    Tappable { id: area; objectName: card.opensProfile ? "ProfileButton" : ""; anchors.fill: parent; visible: card.opensProfile }
}
