import QtQuick
import Kit
import "../menus"

ScreenRoot {
    components: ["UICountryScreen"]

    Header { key: "CHOOSE_COUNTRY" }
    Sheet {
        TextBox { objectName: "FilterField"; x: 36; y: 36; width: parent.width - 72; maximumLength: 60; placeholderKey: "COUNTRY_FILTER_PLACEHOLDER" }
        ChoiceList { id: list; objectName: "Countries"; anchors.fill: parent; anchors.margins: 36; anchors.topMargin: 180 }
        Picture { anchors.centerIn: list; width: 220; height: 220; glyph: "🔍"; opacity: 0.5; visible: list.count === 0 }
    }
}
