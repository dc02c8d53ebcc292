import QtQuick
import Kit

// One mission of the day.
Card {
    id: item

    property string glyph
    property color accent
    // Set by code: the progress from 0 to 1, and whether the reward has been paid.
    property real blend
    property bool completed

    implicitHeight: 272
    radius: Theme.radius

    Rounded {
        anchors.left: parent.left
        anchors.leftMargin: 32
        anchors.verticalCenter: parent.verticalCenter
        width: 136
        height: 136
        radius: 68
        color: item.completed ? Theme.green : item.accent

        Picture { anchors.centerIn: parent; width: 88; height: 88; visible: !item.completed; glyph: item.glyph }
        Picture { anchors.centerIn: parent; width: 76; height: 76; visible: item.completed; source: "qrc:/ui/art/check.svg" }
    }
    Paragraph {
        id: description
        objectName: "DescLabel"
        anchors.left: parent.left
        anchors.leftMargin: 196
        anchors.right: reward.left
        anchors.rightMargin: 24
        y: 24
        height: 156
        size: 40
        horizontalAlignment: Text.AlignLeft
    }
    ProgressBar {
        anchors.left: description.left
        y: 198
        width: description.width - 130
        height: 34
        color: Theme.cardInset
        fillColor: item.blend < 1 ? Theme.gold : Theme.green
        value: item.blend
    }
    Label { objectName: "ProgressLabel"; anchors.right: reward.left; anchors.rightMargin: 20; y: 186; width: 120; height: 58; size: 38; color: Theme.inkSoft }
    Pill {
        id: reward
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 200
        radius: 36
        inset: true
        opacity: item.completed ? 0.5 : 1

        Picture { objectName: "RewardIcon"; anchors.horizontalCenter: parent.horizontalCenter; y: 20; source: "qrc:/ui/art/star.svg" }
        Label { objectName: "RewardLabel"; y: 116; width: parent.width; height: 64; size: 50; color: Theme.ink }
    }
}
