import QtQuick
import Kit

// Covers everything while the game starts.
Item {
    id: splash

    readonly property var components: ["SplashScreen"]
    property real blend

    anchors.fill: parent

    Backdrop { source: "qrc:/backgrounds/backgrounds/menu0.svg" }
    Logo { anchors.horizontalCenter: parent.horizontalCenter; y: 350 }

    ProgressBar {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1300
        width: 640
        height: 36
        value: splash.blend

        Behavior on value { NumberAnimation { duration: 120 } }
    }
    Label { objectName: "LoadingLabel"; y: 1366; width: parent.width; color: Theme.lightSoft }
    Paragraph { objectName: "ErrorLabel"; visible: false; x: 96; y: 1460; width: parent.width - 2 * x; height: 380; color: Theme.highlight }
}
