import QtQuick
import QtQuick.Layouts
import Kit

PanelRoot {
    components: ["UIRematchPanel"]
    priority: "High"
    modal: true
    openingScale: 0.85
    background: Scrim {}

    Dialog {
        titleKey: "ROOM_REMATCH"
        titleColor: Theme.green

        Pill {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 260
            implicitHeight: 260
            radius: 130
            inset: true

            Label { objectName: "CountdownLabel"; anchors.fill: parent; size: 130; color: Theme.ink }
        }
        Paragraph { Layout.fillWidth: true; size: 46; key: "REMATCH_SEND" }
        Spinner { Layout.alignment: Qt.AlignHCenter }
    }
}
