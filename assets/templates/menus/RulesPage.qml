import QtQuick
import Kit

// The rules of one mode below an example on the felt. Its children are the example, in an area of 880 by 600.
Item {
    id: page

    default property alias example: stage.data
    property alias summaryKey: summary.key
    property alias rulesKey: rules.key

    anchors.fill: parent
    anchors.margins: 32

    Rectangle {
        id: felt
        width: page.width
        height: 730
        radius: 36
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.feltLight }
            GradientStop { position: 1; color: Theme.feltDark }
        }

        Item { id: stage; x: (felt.width - width) / 2; width: 880; height: 600; scale: Math.min(1, felt.width / width) }
        Paragraph { id: summary; x: 36; y: 604; width: felt.width - 72; height: 104; size: 36; color: Theme.highlight }
    }
    Paragraph {
        id: rules
        anchors.fill: parent
        anchors.margins: 16
        anchors.topMargin: felt.height + 24
        anchors.bottomMargin: 0
        size: 38
        // Unset, the text starts on the side that its script does.
        horizontalAlignment: undefined
    }
}
