import QtQuick
import Kit

// The house banner. Code gives it its place and its size.
Rectangle {
    id: banner

    property int turn
    readonly property int current: turn % subjects.all.length

    objectName: "BannerAd"
    width: 1080
    height: 130
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: subjects.all[banner.current].light }
        GradientStop { position: 0.7; color: subjects.all[banner.current].dark }
    }

    // Keys translate themselves once, so each subject has a label of its own.
    component Pitch: Paragraph { x: 150; y: 10; width: parent.width - 300; height: parent.height - 20; size: 38; color: Theme.light }

    AdSubjects { id: subjects }
    MouseArea { anchors.fill: parent }

    Rounded {
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        height: width
        radius: width / 2
        color: Theme.card

        Picture { anchors.centerIn: parent; width: 74; height: 74; glyph: subjects.all[banner.current].glyph }
    }
    Pitch { key: subjects.all[0].text; visible: banner.current === 0 }
    Pitch { key: subjects.all[1].text; visible: banner.current === 1 }
    Pitch { key: subjects.all[2].text; visible: banner.current === 2 }
    Pill {
        x: parent.width - width - 24
        anchors.verticalCenter: parent.verticalCenter
        width: 116
        height: 56

        Label { anchors.fill: parent; anchors.margins: 8; size: 30; key: "ADS" }
    }
}
