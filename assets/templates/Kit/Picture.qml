import QtQuick

// A sprite: a picture drawn at the window's own sharpness, or a glyph such as a flag or an emoji.
Item {
    id: picture

    property string source
    property string glyph
    property alias fillMode: image.fillMode
    // The size to draw at. Fix it for a picture that is resized while it shows.
    property size drawnSize: Qt.size(width, height)

    implicitWidth: 96
    implicitHeight: 96

    Image {
        id: image
        anchors.fill: parent
        source: picture.drawnSize.width > 0 && picture.drawnSize.height > 0 ? picture.source : ""
        sourceSize.width: Math.ceil(picture.drawnSize.width * Stage.pixelScale)
        sourceSize.height: Math.ceil(picture.drawnSize.height * Stage.pixelScale)
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.centerIn: parent
        visible: picture.glyph !== ""
        text: picture.glyph
        textFormat: Text.PlainText
        color: Theme.light
        font.family: "Noto Color Emoji"
        font.pixelSize: Math.max(1, Math.min(picture.width, picture.height) * 0.8)
    }
}
