import Kit

Picture {
    property var components: ["FlyingObject"]

    glyph: "⭐"
}
