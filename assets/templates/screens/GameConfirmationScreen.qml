import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIGameConfirmationScreen"]
    isPopup: true

    Dialog {
        hasTitle: true
        closable: true

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 520
            implicitHeight: 260

            Picture { x: 65; width: 130; height: 260; rotation: -90; source: "qrc:/bones/bones/0/24.svg" }
            Picture { x: 264; width: 130; height: 260; source: "qrc:/bones/bones/0/9.svg" }
            Picture { x: 424; y: 10; width: 120; height: 240; rotation: 18; source: "qrc:/bones/bones/0/back.svg" }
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
