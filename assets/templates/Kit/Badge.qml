import QtQuick

// The red dot that says something is waiting.
Rounded {
    implicitWidth: 42
    implicitHeight: 42
    radius: width / 2
    color: Theme.alert
    border.color: Theme.light
    border.width: 4
}
