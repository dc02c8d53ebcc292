import QtQuick
import QtQuick.Layouts
import Kit
import "../menus"

ScreenRoot {
    components: ["UINewDesignIntroScreen"]
    isPopup: true

    component Look: Item {
        id: look

        property int theme

        width: 640
        height: 520

        Picture { anchors.centerIn: parent; width: 520; height: 520; source: "qrc:/backgrounds/backgrounds/table" + look.theme + "-logo.svg" }
        ExampleBone { x: 128; y: 156; half: 120; upright: true; rotation: -20; theme: look.theme; first: 5; second: 3 }
        ExampleBone { x: 392; y: 156; half: 120; upright: true; rotation: 20; theme: look.theme; first: 4; second: 1 }
        ExampleBone { x: 260; y: 120; half: 120; upright: true; theme: look.theme; first: 6; second: 6 }
    }

    component Pip: Rounded { width: 26; height: 26; radius: 13 }

    Dialog {
        titleKey: "NEW_DESIGN_TITLE"
        closable: true

        Item {
            objectName: "Carousel"

            property var components: ["PageSwipeController"]
            property int maxPages: 3
            property point pageStep: Qt.point(-640, 0)
            property real tweenTime: 0.45
            property color activePagePipColor: Theme.blue
            property color hiddenPagePipColor: Theme.cardInset

            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 640
            implicitHeight: 576
            clip: true
            // Code slides the row of pages by `pageStep`, so the pages and their pips keep their order.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            Row {
                objectName: "Pages"
                width: 3 * 640
                height: 520
                Look { theme: 1 }
                Look { theme: 2 }
                Look { theme: 3 }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 548
                spacing: 20
                Pip { objectName: "Pip1" }
                Pip { objectName: "Pip2" }
                Pip { objectName: "Pip3" }
            }
        }
        Paragraph { Layout.fillWidth: true; key: "NEW_DESIGN_INTRO" }
    }
}
