import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    id: screen

    // Set by code.
    property bool searching

    components: ["UITourneyScreen"]

    Dialog {
        titleKey: "TOURNEY"
        closable: true

        Rounded {
            readonly property var components: ["UITourneyButtonHandler"]

            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 380
            implicitHeight: 380
            radius: 190
            color: Theme.blue
            border.color: Theme.gold
            border.width: 14

            Picture { objectName: "BadgeImg"; anchors.centerIn: parent; width: 250; height: 250; glyph: "🏆" }
            Pill {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 322
                height: 76
                color: Theme.ink

                Label { objectName: "TourneyStateLabel"; anchors.fill: parent; size: 38 }
            }
        }
        Pill {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            implicitWidth: 320
            implicitHeight: 130
            inset: true

            Picture { objectName: "HeartImg"; anchors.left: parent.left; anchors.leftMargin: 48; anchors.verticalCenter: parent.verticalCenter; glyph: "❤️" }
            Label { objectName: "HeartCountLabel"; anchors.left: parent.left; anchors.leftMargin: 150; width: 130; height: parent.height; size: 68; color: Theme.ink }
        }
        Paragraph { Layout.fillWidth: true; visible: screen.searching; key: "SEARCHING" }
        Spinner { Layout.alignment: Qt.AlignHCenter; visible: screen.searching }
        Button { objectName: "PlayButton"; Layout.fillWidth: true; key: "START_GAME" }
    }
}
