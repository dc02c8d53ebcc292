import QtQuick
import Kit

Choice {
    width: 272
    height: 132

    Picture { objectName: "Emoji"; anchors.centerIn: parent; width: 112; height: 112 }
}
