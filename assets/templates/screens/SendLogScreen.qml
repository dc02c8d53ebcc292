import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

// For testers, and so not translated.
ScreenRoot {
    components: ["UISendLog"]
    isPopup: true

    ReportDialog {
        titleKey: "REPORT_ISSUES_BT"

        Label { text: "Name"; size: 34; color: Theme.inkSoft }
        TextBox { objectName: "NameField"; Layout.fillWidth: true; maximumLength: 100 }
        Label { text: "ID"; size: 34; color: Theme.inkSoft }
        TextBox { objectName: "IDField"; Layout.fillWidth: true; maximumLength: 100 }
    }
}
