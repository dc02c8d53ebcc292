import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIAppRaterScreen"]
    isPopup: true

    component Star: Tappable {
        id: star

        property bool lit

        Layout.fillWidth: true
        implicitHeight: 152

        Picture {
            anchors.fill: parent
            source: "qrc:/ui/art/star.svg"
            opacity: star.lit ? 1 : 0.3
            scale: star.lit ? 1 : 0.8
            Behavior on scale { NumberAnimation { duration: Theme.transition; easing.type: Easing.OutBack } }
        }
    }

    Dialog {
        hasTitle: true
        closable: true

        ColumnLayout {
            objectName: "RatePanel"
            spacing: 36

            Picture { Layout.alignment: Qt.AlignHCenter; implicitWidth: 190; implicitHeight: 190; glyph: ["🙂", "😞", "😕", "😐", "😊", "😍"][stars.rate] }
            Paragraph { objectName: "RateLabel"; Layout.fillWidth: true; size: 46 }
            RowLayout {
                id: stars
                objectName: "Stars"

                property int rate

                spacing: 6
                Star { objectName: "Star1"; lit: stars.rate >= 1 }
                Star { objectName: "Star2"; lit: stars.rate >= 2 }
                Star { objectName: "Star3"; lit: stars.rate >= 3 }
                Star { objectName: "Star4"; lit: stars.rate >= 4 }
                Star { objectName: "Star5"; lit: stars.rate >= 5 }
            }
            Button { objectName: "SendRateButton"; Layout.fillWidth: true; key: "SEND" }
        }

        ColumnLayout {
            objectName: "FeedbackPanel"
            spacing: 36
            visible: false

            Paragraph { Layout.fillWidth: true; key: "APPRATER_FEEDBACK_DESC" }
            TextBox { objectName: "FeedbackField"; Layout.fillWidth: true; multiline: true; maximumLength: 1000; placeholderKey: "APPRATER_FEEDBACK_PLACEHOLDER" }
            RowLayout {
                spacing: Theme.gap
                Button { objectName: "FeedbackCancelButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; color: Theme.slate; key: "CANCEL" }
                Button { objectName: "SendFeedbackButton"; Layout.fillWidth: true; implicitWidth: 1; implicitHeight: 140; key: "SEND" }
            }
        }
    }
}
