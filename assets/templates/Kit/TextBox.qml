import QtQuick

// A field to type in, on a card. Code binds it as a TextField.
Rounded {
    id: box

    property alias text: input.text
    property alias maximumLength: input.maximumLength
    property alias placeholderKey: placeholder.key
    property alias alignment: input.horizontalAlignment
    property bool multiline
    property bool secret
    property int size: 42

    signal accepted

    function activate() {
        input.forceActiveFocus()
    }

    implicitHeight: multiline ? 340 : 116
    radius: 32
    color: "white"
    border.color: input.activeFocus ? Theme.blue : Theme.cardInset
    border.width: 4

    TextInput {
        id: input
        anchors.fill: parent
        padding: 26
        clip: true
        color: Theme.ink
        selectionColor: Theme.blue
        selectByMouse: true
        font: placeholder.font
        echoMode: box.secret ? TextInput.Password : TextInput.Normal
        wrapMode: box.multiline ? TextInput.Wrap : TextInput.NoWrap
        // Set, so that a mirrored layout starts the line and the cursor on the right.
        horizontalAlignment: TextInput.AlignLeft
        verticalAlignment: box.multiline ? TextInput.AlignTop : TextInput.AlignVCenter
        onAccepted: box.accepted()
    }
    Paragraph {
        id: placeholder
        anchors.fill: parent
        anchors.margins: 26
        visible: input.text === ""
        size: box.size
        color: Theme.inkSoft
        horizontalAlignment: input.horizontalAlignment
        verticalAlignment: input.verticalAlignment
    }
}
