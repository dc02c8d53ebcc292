import QtQuick
import Kit

// A house ad that covers the game. It can be closed at any time; one with `watchSeconds` counts them down first.
Layer {
    id: ad

    readonly property var components: ["AdOverlay"]
    readonly property string acceptButton: "AdContinueButton"
    readonly property string declineButton: "AdCloseButton"
    readonly property bool closesOnBack: true
    property int turn
    property real watchSeconds
    // From 0 to 1.
    property real watched

    readonly property int current: turn % subjects.all.length
    readonly property bool counting: watchSeconds > 0 && watched < 1

    objectName: "FullScreenAd"
    shown: true
    interactable: true

    background: Scrim {
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: subjects.all[ad.current].light }
                GradientStop { position: 1; color: subjects.all[ad.current].dark }
            }
        }
    }

    // Keys translate themselves once, so each subject has labels of its own.
    component Pitch: Column {
        id: pitch

        required property var subject

        anchors.horizontalCenter: parent.horizontalCenter
        y: 1070
        spacing: 20

        Label { width: 840; height: 130; size: 96; key: pitch.subject.title }
        Paragraph { width: 840; height: 220; size: 52; color: Theme.light; key: pitch.subject.text }
    }

    AdSubjects { id: subjects }

    Pill {
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        y: 88
        width: 190

        Label { anchors.fill: parent; anchors.margins: 16; key: "ADS" }
    }
    IconButton { objectName: "AdCloseButton"; anchors.right: parent.right; anchors.rightMargin: Theme.margin; y: 88; icon: "qrc:/ui/art/close.svg" }

    Rounded {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 300
        width: 720
        height: width
        radius: width / 2
        color: "#18ffffff"

        Rounded { anchors.centerIn: parent; width: 590; height: width; radius: width / 2; color: "#24ffffff" }
        Picture { x: -20; y: 330; width: 130; height: 260; rotation: -24; source: "qrc:/bones/bones/0/18.svg" }
        Picture { x: 610; y: 90; width: 130; height: 260; rotation: 20; source: "qrc:/bones/bones/0/11.svg" }
        Picture { x: 70; y: 70; width: 110; height: 110; rotation: -12; source: "qrc:/ui/art/coin.svg" }
        Picture { x: 570; y: 540; width: 130; height: 130; rotation: 14; source: "qrc:/ui/art/coin.svg" }
        Card {
            anchors.centerIn: parent
            width: 450
            height: width
            radius: width / 2

            Picture { anchors.centerIn: parent; width: 300; height: 300; glyph: subjects.all[ad.current].glyph }
        }
    }

    Pitch { subject: subjects.all[0]; visible: ad.current === 0 }
    Pitch { subject: subjects.all[1]; visible: ad.current === 1 }
    Pitch { subject: subjects.all[2]; visible: ad.current === 2 }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1570
        visible: ad.counting
        spacing: 20

        Label { width: 720; size: 72; color: Theme.highlight; text: Math.ceil(ad.watchSeconds * (1 - ad.watched)) }
        ProgressBar { width: 720; height: 36; value: ad.watched }
    }
    Button {
        objectName: "AdContinueButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1570
        visible: !ad.counting
        color: Theme.gold
        key: "CONTINUE"
    }
}
