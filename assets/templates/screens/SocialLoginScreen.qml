import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UISocialLoginScreen"]
    isPopup: true
    destroyOnClose: true

    Dialog {
        titleKey: "FACEBOOK_LOGIN"
        closable: true

        Paragraph { Layout.fillWidth: true; key: "SOCIAL_INTRO"; size: 38 }
        TextBox { objectName: "LoginName"; Layout.fillWidth: true; placeholderKey: "SOCIAL_NAME"; maximumLength: 35 }
        TextBox { objectName: "Passphrase"; Layout.fillWidth: true; placeholderKey: "SOCIAL_PASSPHRASE"; maximumLength: 128; secret: true }
        Paragraph { objectName: "Refusal"; Layout.fillWidth: true; color: Theme.alert; size: 36 }
        Button { objectName: "SignInButton"; Layout.fillWidth: true; implicitHeight: 140; key: "FACEBOOK_LOGIN" }
    }
}
