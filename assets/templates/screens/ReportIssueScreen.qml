import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

ScreenRoot {
    components: ["UIContactScreen"]
    isPopup: true

    ReportDialog {
        titleKey: "REPORT_ISSUES"

        TextBox { objectName: "EmailField"; Layout.fillWidth: true; maximumLength: 254; placeholderKey: "EMAIL_PLACEHOLDER" }
    }
}
