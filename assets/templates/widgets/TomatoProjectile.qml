import "../table/extras"

Projectile {
    glyph: "🍅"
    splash: "qrc:/ui/art/splash-tomato.svg"
}
