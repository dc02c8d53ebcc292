import QtQuick

// Who the player is. Code binds it as a UserView.
Item {
    id: card

    property bool opensProfile

    implicitWidth: 640
    implicitHeight: 168
    scale: area.pressed ? 0.98 : 1

    Pill { anchors.fill: parent }
    Portrait { objectName: "Portrait"; x: 10; y: 9 }
    Label { objectName: "NameLabel"; x: 184; y: 14; width: card.width - x - 32; height: 62; size: 46; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight; minimumPixelSize: 30 }
    LevelBar { x: 178; y: 78; width: card.width - x - 32; height: 78 }
    Tappable { id: area; objectName: card.opensProfile ? "ProfileButton" : ""; anchors.fill: parent; visible: card.opensProfile }
}
