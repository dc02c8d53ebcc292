import QtQuick

// The root of a panel's template. Unless it is modal, the pointer passes through its empty parts.
Layer {
    property var components: []
    // Low, Medium, High, Tutorial, Critical or AboveAll.
    property string priority: "Medium"

    modal: false
    openingScale: 1
}
