import QtQuick

// Plain text that shrinks to fit a width (or a box) that it is given. With `key` it translates itself.
Text {
    property string key
    property bool toUpper
    property string fontKey: "HEAVY"
    property var components: key ? ["LocalizationAutoUpdater"] : []
    property int size: 40

    color: Theme.light
    font.family: Theme.font
    font.weight: Font.Bold
    font.pixelSize: size
    font.hintingPreference: Font.PreferNoHinting
    fontSizeMode: Text.Fit
    minimumPixelSize: Math.min(size, 22)
    textFormat: Text.PlainText
    styleColor: Theme.shadow
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
