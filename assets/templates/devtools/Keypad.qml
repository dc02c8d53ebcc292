import QtQuick
import QtQuick.Layouts
import Kit

// Where the developers' access code is typed.
Item {
    property var components: ["UIConsoleAccessPanel"]

    component Key: Button {
        Layout.fillWidth: true
        implicitWidth: 1
        implicitHeight: 150
        color: Theme.blue
        size: 60
    }
    component Digit: Key { objectName: "Key" + text }

    anchors.fill: parent
    visible: false

    Scrim {}
    Dialog {
        id: dialog

        Pill {
            Layout.fillWidth: true
            Layout.topMargin: 24
            implicitHeight: 130
            inset: true
            Paragraph { objectName: "CodeLabel"; anchors.fill: parent; size: 72; font.letterSpacing: 10 }
        }
        GridLayout {
            columns: 3
            rowSpacing: Theme.gap
            columnSpacing: Theme.gap

            Digit { text: "1" }
            Digit { text: "2" }
            Digit { text: "3" }
            Digit { text: "4" }
            Digit { text: "5" }
            Digit { text: "6" }
            Digit { text: "7" }
            Digit { text: "8" }
            Digit { text: "9" }
            Key { objectName: "DeleteKey"; text: "Delete"; size: 48; color: Theme.slate }
            Digit { text: "0" }
            Key { objectName: "AcceptKey"; text: "OK"; size: 48; color: Theme.green }
        }
    }
    IconButton {
        objectName: "KeypadCloseButton"
        x: dialog.x + dialog.width - width + 14
        y: dialog.y - 30
        color: Theme.alert
        icon: "qrc:/ui/art/close.svg"
    }
}
