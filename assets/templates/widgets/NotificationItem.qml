import QtQuick
import QtQuick.Layouts
import Kit

Item {
    id: row

    property var components: ["UINotificationItemRenderer"]
    property real preferredHeight: 200
    property real unfolded: 1

    width: parent ? parent.width : 0
    height: preferredHeight
    transform: Scale { yScale: row.unfolded }

    Card {
        width: row.width
        height: 176
        radius: Theme.radius

        RowLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 24

            Picture { objectName: "Logo"; Layout.preferredWidth: 120; Layout.preferredHeight: 120 }
            ColumnLayout {
                spacing: 0
                Paragraph { objectName: "Title"; Layout.fillWidth: true; size: 42 }
                Paragraph { objectName: "Description"; Layout.fillWidth: true; Layout.fillHeight: true; size: 34; color: Theme.inkSoft }
            }
        }
    }
}
