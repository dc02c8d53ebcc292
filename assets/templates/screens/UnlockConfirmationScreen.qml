import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UIUnlockConfirmationScreen"]
    isPopup: true

    Dialog {
        titleKey: "UNLOCK_TITLE"
        closable: true

        // Bones are as pale as the card, so they lie on felt.
        Rounded {
            objectName: "BoneContainer"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 520
            implicitHeight: 400
            radius: Theme.radius
            color: Theme.feltLight

            Picture { objectName: "BoneLogoImg"; anchors.centerIn: parent; width: 360; height: 360 }
        }
        Item {
            objectName: "OtherContainer"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 400
            implicitHeight: 400

            Picture { objectName: "OtherLogoImg"; anchors.fill: parent }
        }
        Paragraph { Layout.fillWidth: true; size: 46; key: "UNLOCK_QUESTION" }
        Pill {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 400
            implicitHeight: 140
            inset: true

            Picture { anchors.left: parent.left; anchors.leftMargin: 44; anchors.verticalCenter: parent.verticalCenter; source: "qrc:/ui/art/coin.svg" }
            Label { objectName: "CostLabel"; anchors.left: parent.left; anchors.leftMargin: 150; width: 210; height: parent.height; size: 68; color: Theme.ink }
        }
        RowLayout {
            spacing: Theme.gap

            Button { objectName: "CancelUnlockButton"; Layout.fillWidth: true; Layout.preferredWidth: 1; color: Theme.slate; key: "CANCEL" }
            Button { objectName: "UnlockButton"; Layout.fillWidth: true; Layout.preferredWidth: 1; key: "UNLOCK" }
        }
    }
}
