import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

ScreenRoot {
    components: ["UILanguageScreen"]
    isPopup: true

    Dialog {
        titleKey: "LANGUAGE"
        closable: true

        Picture { Layout.alignment: Qt.AlignHCenter; implicitWidth: 130; implicitHeight: 130; glyph: "🌐" }
        ChoiceList {
            objectName: "Languages"
            Layout.fillWidth: true
            // Half a row shows that there are more.
            implicitHeight: 132 * Math.max(1, Math.min(count, 8.5))
        }
    }
}
