import QtQuick
import QtQuick.Layouts
import Kit

// A caption between the two players' numbers.
Pill {
    id: line

    property alias key: caption.key
    property string local
    property string opponent
    property string target
    property int size: 56

    component Score: Row {
        id: score
        property string text
        property string target
        property int size
        anchors.verticalCenter: parent.verticalCenter
        Label { id: number; text: score.text; size: score.size; color: Theme.ink }
        Label { anchors.baseline: number.baseline; text: score.target; size: 32; color: Theme.inkSoft }
    }

    Layout.fillWidth: true
    implicitHeight: size * 1.9
    inset: true
    radius: 36

    Score { x: 140 - width / 2; text: line.local; target: line.target; size: line.size }
    Paragraph { id: caption; anchors.fill: parent; anchors.leftMargin: 236; anchors.rightMargin: 236; size: 36; color: Theme.inkSoft }
    Score { x: line.width - 140 - width / 2; text: line.opponent; target: line.target; size: line.size }
}
