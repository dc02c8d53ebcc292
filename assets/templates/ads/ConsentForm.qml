import QtQuick
import QtQuick.Layouts
import Kit

// Asks whether ads may be personalised. Refusing is as easy as agreeing.
Layer {
    readonly property var components: ["AdOverlay"]
    readonly property string acceptButton: "ConsentYesButton"
    readonly property string declineButton: "ConsentNoButton"
    readonly property bool closesOnBack: false

    objectName: "ConsentForm"
    shown: true
    interactable: true
    openingScale: 0.85
    background: Scrim {}

    Dialog {
        titleKey: "PRIVACY_SETTINGS"
        titleColor: Theme.blue

        Picture { Layout.alignment: Qt.AlignHCenter; implicitWidth: 180; implicitHeight: 180; glyph: "🔒" }
        Paragraph { Layout.fillWidth: true; Layout.bottomMargin: 16; key: "CONSENT_DESC" }
        RowLayout {
            spacing: Theme.gap

            Button { objectName: "ConsentNoButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; color: Theme.blue; key: "NO" }
            Button { objectName: "ConsentYesButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; key: "YES" }
        }
    }
}
