import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIUserNameScreen"]
    isPopup: true

    Dialog {
        titleKey: "CHANGE_NAME"
        closable: true

        Picture { Layout.alignment: Qt.AlignHCenter; implicitWidth: 150; implicitHeight: 150; glyph: "✏️" }
        TextBox { objectName: "NameField"; Layout.fillWidth: true; implicitHeight: 128; size: 50; alignment: TextInput.AlignHCenter }
        Button { objectName: "ApplyButton"; Layout.fillWidth: true; key: "APPLY" }
    }
}
