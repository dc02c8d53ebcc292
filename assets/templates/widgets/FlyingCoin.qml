import Kit

Picture {
    property var components: ["FlyingObject"]

    source: "qrc:/ui/art/coin.svg"
}
