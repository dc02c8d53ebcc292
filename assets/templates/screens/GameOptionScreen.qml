import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIGameOptionsScreen"]
    isPopup: true

    Dialog {
        titleKey: "GAME_PAUSED"

        Button { objectName: "ContinueButton"; Layout.fillWidth: true; key: "CONTINUE" }
        Button { objectName: "RulesButton"; Layout.fillWidth: true; key: "RULES"; color: Theme.blue }
        Button { objectName: "HomeButton"; Layout.fillWidth: true; key: "HOME"; color: Theme.slate }
    }
}
