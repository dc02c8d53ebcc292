import QtQuick
import QtQuick.Shapes
import Kit

// A player in the top bar, with the ring that times the turn. The opponent's is mirrored.
Item {
    id: seat

    property bool mirrored
    property bool hasTurn

    height: 140

    Portrait { id: portrait; x: seat.mirrored ? seat.width - width : 0; implicitWidth: 140; ringColor: seat.hasTurn ? Theme.gold : Theme.light }
    Item {
        id: ring
        objectName: "Ring"

        property real fill: 1
        property bool overtime
        property string seconds

        anchors.fill: portrait
        visible: false

        Rounded { anchors.fill: parent; radius: width / 2; color: "#99000000"; visible: ring.seconds !== "" }
        Shape {
            anchors.fill: parent
            ShapePath {
                fillColor: "transparent"
                strokeWidth: 12
                capStyle: ShapePath.RoundCap
                strokeColor: ring.overtime ? Theme.alert : Qt.hsva(0.36 * ring.fill, 0.75, 0.98, 1)
                PathAngleArc { centerX: 70; centerY: 70; radiusX: 74; radiusY: 74; startAngle: -90; sweepAngle: 360 * ring.fill }
            }
        }
        Label { anchors.fill: parent; size: 64; text: ring.seconds }
    }
    Label {
        objectName: "Name"
        x: seat.mirrored ? 0 : 156
        y: 18
        width: seat.width - 156
        height: 52
        size: 34
        elide: Text.ElideRight
        horizontalAlignment: seat.mirrored ? Text.AlignRight : Text.AlignLeft
    }
    LevelTag { x: seat.mirrored ? seat.width - 156 - width : 156; y: 76 }
}
