import QtQuick
import QtQuick.Layouts
import Kit

PanelRoot {
    components: ["UIMessagePanel"]
    priority: "AboveAll"
    openingScale: 0.85
    background: Scrim {}

    Dialog {
        Paragraph { objectName: "Message"; Layout.fillWidth: true; Layout.topMargin: 24; Layout.bottomMargin: 24; size: 48 }
        RowLayout {
            spacing: Theme.gap
            Button { objectName: "CancelButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; color: Theme.slate }
            Button { objectName: "OkButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140 }
        }
    }
}
