import QtQuick
import Kit
import "../menus"

ScreenRoot {
    components: ["UIAvatarScreen"]

    Header { key: "CHOOSE_AVATAR" }
    Sheet {
        CatalogueGrid { objectName: "Portraits"; anchors.fill: parent; anchors.margins: 28 }
    }
}
