import QtQuick

// A field to type in, on a card. Code binds it as a TextField.
Rounded {
    id: box

    property alias text: input.text
    property alias maximumLength: input.maximumLength
    property alias placeholderKey: placeholder.key
    // Set, so that a mirrored layout starts the line and the cursor on the right.
    property int alignment: TextInput.AlignLeft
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
        // An empty centred line would put the cursor in the middle of the placeholder's words, so until something is
        // typed the line starts where the placeholder does.
        readonly property bool leadsPlaceholder: text === "" && box.alignment === TextInput.AlignHCenter
        horizontalAlignment: leadsPlaceholder ? TextInput.AlignLeft : box.alignment
        leftPadding: leadsPlaceholder ? padding + (placeholder.width - placeholder.contentWidth) / 2 : padding
        rightPadding: leftPadding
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
        horizontalAlignment: box.alignment
        verticalAlignment: input.verticalAlignment
    }
}
