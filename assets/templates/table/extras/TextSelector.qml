import QtQuick
import Kit

Choice {
    width: 272
    height: 95

    Paragraph { anchors.fill: parent; anchors.margins: 10; size: 36; wrapMode: Text.WordWrap }
}
