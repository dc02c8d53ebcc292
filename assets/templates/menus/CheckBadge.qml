import QtQuick
import Kit

// A tick on a green disc.
Rounded {
    implicitWidth: 72
    implicitHeight: implicitWidth
    radius: width / 2
    color: Theme.green
    border.color: Theme.light
    border.width: 5

    Picture { anchors.centerIn: parent; width: parent.width * 0.56; height: width; source: "qrc:/ui/art/check.svg" }
}
