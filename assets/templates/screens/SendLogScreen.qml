import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

// What a tester adds to the log that they send.
ScreenRoot {
    components: ["UISendLog"]
    isPopup: true

    ReportDialog {
        titleKey: "REPORT_ISSUES_BT"

        Label { key: "LOG_NAME"; size: 34; color: Theme.inkSoft }
        TextBox { objectName: "NameField"; Layout.fillWidth: true; maximumLength: 100 }
        Label { key: "LOG_ID"; size: 34; color: Theme.inkSoft }
        TextBox { objectName: "IDField"; Layout.fillWidth: true; maximumLength: 100 }
    }
}
