import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIGameConfirmationScreen"]
    isPopup: true

    Dialog {
        hasTitle: true
        closable: true

        Rounded {
            Layout.fillWidth: true
            implicitHeight: 300
            radius: Theme.radius
            color: Theme.feltLight

            Item {
                anchors.centerIn: parent
                width: 560
                height: 220

                Picture { x: 55; width: 110; height: 220; rotation: -90; source: "qrc:/bones/bones/0/24.svg" }
                Picture { x: 224; width: 110; height: 220; source: "qrc:/bones/bones/0/9.svg" }
                Picture { x: 393; width: 110; height: 220; rotation: -90; source: "qrc:/bones/bones/0/7.svg" }
            }
        }
        ColumnLayout {
            objectName: "StartGameView"
            spacing: 36

            Paragraph { objectName: "ModeIntroLabel"; Layout.fillWidth: true }
            Button { objectName: "StartButton"; Layout.fillWidth: true; key: "START_GAME" }
        }
        ColumnLayout {
            objectName: "ContinueGameView"
            spacing: 36

            Paragraph { objectName: "ContinueInfoLabel"; Layout.fillWidth: true; size: 46 }
            Button { objectName: "ContinueButton"; Layout.fillWidth: true; key: "CONTINUE_GAME" }
            Button { objectName: "NewGameButton"; Layout.fillWidth: true; implicitHeight: 140; color: Theme.blue; key: "NEW_GAME" }
        }
    }
}
