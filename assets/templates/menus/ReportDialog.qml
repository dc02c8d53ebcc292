import QtQuick
import QtQuick.Layouts
import Kit

// A report's form. Its children stand between the result line and the description.
Dialog {
    default property alias fields: extra.data

    spacing: 28

    content: [
        Paragraph {
            objectName: "ResultLabel"

            property color normalColor: Theme.ink
            property color errorColor: Theme.alert

            Layout.fillWidth: true
            // Room only once there is something to say.
            Layout.preferredHeight: text ? 116 : 0
        },
        ColumnLayout { id: extra; spacing: 20 },
        TextBox { objectName: "DescriptionField"; Layout.fillWidth: true; multiline: true; maximumLength: 2000; placeholderKey: "PROBLEM_DESC_PLACEHOLDER" },
        RowLayout {
            spacing: Theme.gap
            Button { objectName: "CancelButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; color: Theme.slate; key: "CANCEL" }
            Button { objectName: "SendButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; key: "SEND" }
        }
    ]
}
