import QtQuick
import Kit

// Something thrown: it tumbles through the air, and bursts where it lands.
Item {
    id: projectile

    property var components: ["UIProjectile"]
    property alias glyph: flying.glyph
    property alias splash: burst.source

    width: 130
    height: 130

    Picture {
        id: flying
        objectName: "Projectile"
        anchors.fill: parent

        ParallelAnimation {
            running: flying.visible
            NumberAnimation { target: flying; property: "rotation"; from: 0; to: 720; duration: 1000 }
            SequentialAnimation {
                NumberAnimation { target: flying; property: "scale"; from: 0.6; to: 1.4; duration: 500; easing.type: Easing.OutQuad }
                NumberAnimation { target: flying; property: "scale"; to: 0.8; duration: 500; easing.type: Easing.InQuad }
            }
        }
    }
    Picture {
        id: burst
        objectName: "Splash"
        anchors.centerIn: parent
        width: 200
        height: 200
        visible: false

        SequentialAnimation {
            running: burst.visible
            PropertyAction { target: burst; property: "opacity"; value: 1 }
            NumberAnimation { target: burst; property: "scale"; from: 0.4; to: 1; duration: 160; easing.type: Easing.OutBack }
            PauseAnimation { duration: 560 }
            NumberAnimation { target: burst; property: "opacity"; to: 0; duration: 280 }
        }
    }
}
