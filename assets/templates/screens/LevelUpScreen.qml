import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UILevelUpScreen"]
    isPopup: true

    Dialog {
        titleKey: "LEVEL_UP"

        Item {
            Layout.fillWidth: true
            implicitHeight: 420

            Sunburst { anchors.centerIn: parent; width: 540; height: 540 }
            Picture {
                anchors.centerIn: parent
                width: 360
                height: 360
                source: "qrc:/ui/art/star.svg"

                Label { objectName: "LevelValueLabel"; x: 90; y: 106; width: 180; height: 180; size: 140; color: Theme.goldInk }
            }
        }
        Paragraph { objectName: "CongratsLabel"; Layout.fillWidth: true; size: 48 }
        LevelBar { Layout.fillWidth: true; Layout.leftMargin: 40; Layout.rightMargin: 40; implicitHeight: 116; inset: true }
        RowLayout {
            objectName: "NextLevelDesc"
            Layout.alignment: Qt.AlignHCenter
            spacing: 16

            Label { key: "NEXT_LEVEL_IN"; color: Theme.inkSoft }
            Label { objectName: "NextLevelExpValueLabel"; color: Theme.green }
        }
        Button { objectName: "ContinueButton"; Layout.fillWidth: true; key: "CONTINUE" }
    }
}
