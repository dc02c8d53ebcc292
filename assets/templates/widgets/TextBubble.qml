import QtQuick
import Kit
import "../table/extras"

Bubble {
    property var components: ["UITextMsgBubble"]

    Paragraph { objectName: "BubblePhrase"; anchors.fill: parent; anchors.margins: 12; wrapMode: Text.WordWrap }
}
