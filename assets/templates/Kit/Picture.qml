import QtQuick

// A sprite: a picture drawn at the window's own sharpness, or a glyph such as a flag or an emoji.
Item {
    id: picture

    property string source
    property string glyph
    property alias fillMode: image.fillMode
    // An arrow or a chevron, which points the other way in a mirrored layout.
    property bool pointing
    // The size to draw at. Fix it for a picture that is resized while it shows.
    property size drawnSize: Qt.size(width, height)

    readonly property size pixels: Qt.size(Math.ceil(drawnSize.width * Stage.pixelScale),
                                           Math.ceil(drawnSize.height * Stage.pixelScale))

    property bool stale: true
    // Measuring a colour glyph decodes its bitmap at every size, so a glyph is laid out only once it shows.
    property bool glyphShown: false

    function invalidate() {
        stale = true
        drawSoon()
    }

    // Drawing is costly, so it waits until the source and the layout have settled.
    function drawSoon() {
        // qmllint disable compiler type
        Qt.callLater(draw)
        // qmllint enable compiler type
    }

    function draw() {
        // What has not been shown yet is not drawn yet.
        if (!visible || !stale) {
            return
        }
        stale = false
        image.source = ""
        image.sourceSize = pixels
        image.source = pixels.width > 0 && pixels.height > 0 ? source : ""
    }

    onSourceChanged: invalidate()
    onPixelsChanged: invalidate()
    onVisibleChanged: {
        if (visible) {
            glyphShown = true
            if (stale) {
                drawSoon()
            }
        }
    }
    Component.onCompleted: glyphShown = visible
    implicitWidth: 96
    implicitHeight: 96

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        mirror: picture.pointing && picture.LayoutMirroring.enabled
    }
    Text {
        anchors.centerIn: parent
        visible: picture.glyph !== ""
        text: picture.glyphShown ? picture.glyph : ""
        textFormat: Text.PlainText
        color: Theme.light
        font.family: "Noto Color Emoji"
        font.pixelSize: Math.max(1, Math.min(picture.width, picture.height) * 0.8)
    }
}
