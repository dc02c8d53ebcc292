import QtQuick
import QtQuick.Layouts
import Kit
import "../devtools"
import "../menus"

ScreenRoot {
    components: ["UISettingsScreen"]

    component PageTab: Tappable {
        id: tab

        property bool checked
        property alias key: caption.key
        property alias glyph: picture.glyph
        property alias icon: picture.source

        Layout.fillWidth: true
        Layout.fillHeight: true

        Rounded { objectName: "Checkmark"; anchors.fill: parent; radius: Theme.radius; color: Theme.gold }
        Picture { id: picture; x: (tab.width - width) / 2; y: 10; width: 62; height: 62 }
        Label { id: caption; x: 16; y: 72; width: tab.width - 32; height: 46; size: 34; color: tab.checked ? Theme.goldInk : Theme.light }
    }

    component Action: Button {
        Layout.fillWidth: true
        implicitWidth: 0
        implicitHeight: 116
        size: 38
    }

    component Link: Tappable {
        property alias key: caption.key

        Layout.fillWidth: true
        implicitHeight: 84
        opacity: pressed ? 0.6 : 1

        Label { id: caption; anchors.fill: parent; size: 30; lineHeight: 0.9; wrapMode: Text.WordWrap; color: Theme.lightSoft; font.underline: key !== "" }
    }

    Header { key: "SETTINGS" }

    Item {
        id: frame

        readonly property bool roomy: width > 900

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, 984)
        height: parent.height

        Tabs {
            y: 208
            width: frame.width
            height: 148
            PageTab { objectName: "SettingsTab"; key: "GAME"; glyph: "⚙️" }
            PageTab { objectName: "BonesTab"; key: "CHANGE_PIPSTONE"; icon: "qrc:/bones/bones/0/18.svg" }
            PageTab { objectName: "BackgroundsTab"; key: "BACKGROUNDS"; glyph: "🎨" }
        }

        Item {
            y: 384
            width: frame.width
            height: 1236

            Column {
                objectName: "SettingsView"
                anchors.fill: parent
                spacing: 36

                SwitchCard {
                    width: frame.width
                    SwitchRow { name: "MusicToggle"; key: "MUSIC"; glyph: "🎵" }
                    SwitchRow { name: "SoundEffectsToggle"; key: "SOUNDS"; glyph: "🔊" }
                    SwitchRow { name: "VibrationToggle"; key: "VIBRATION"; glyph: "📳" }
                }
                SwitchCard {
                    width: frame.width
                    SwitchRow { name: "MatchingBones"; key: "SH_MATCHING_TILES"; glyph: "✨" }
                    SwitchRow { name: "ScoringHints"; key: "SH_SCORING_HINTS"; glyph: "🎯" }
                    SwitchRow { name: "ActionHints"; key: "SH_ACTION_HINTS"; glyph: "💡" }
                    SwitchRow { name: "HighlightSpinner"; key: "HLIGHT_SPINNER"; glyph: "🌀" }
                    SwitchRow { name: "ShowBoneyardCount"; key: "SH_BONEYARD_TILES_COUNT"; glyph: "🔢" }
                    SwitchRow { name: "ShowBoneyard"; key: "SHOW_BONEYARD"; glyph: "👀" }
                    SwitchRow { name: "EmojiChat"; key: "EMOJI_CHAT_TOGGLE"; glyph: "😀" }
                }
                RowLayout {
                    width: frame.width
                    spacing: 20
                    Action { objectName: "LanguageButton"; implicitHeight: 136; key: "LANGUAGE"; glyph: frame.roomy ? "💬" : ""; color: Theme.blue }
                    Action { objectName: "RulesButton"; implicitHeight: 136; key: "RULES"; glyph: frame.roomy ? "📖" : "" }
                    Action { objectName: "RateButton"; implicitHeight: 136; key: "RATE_US"; glyph: frame.roomy ? "❤️" : ""; color: Theme.gold }
                }
            }

            Card {
                objectName: "BonesView"
                anchors.fill: parent
                visible: false
                CatalogueGrid { objectName: "Bones"; anchors.fill: parent; anchors.margins: 28; columns: 2; cellHeight: 392 }
            }

            Card {
                objectName: "BackgroundView"
                anchors.fill: parent
                visible: false
                TwoWaySwitch { objectName: "BackgroundToggle"; x: (frame.width - width) / 2; y: 36; leftKey: "SCREENS"; rightKey: "BOARD" }
                CatalogueGrid { objectName: "Backgrounds"; anchors.fill: parent; anchors.margins: 28; anchors.topMargin: 160; columns: 2; cellHeight: 348 }
            }
        }

        RowLayout {
            y: 1660
            width: frame.width
            spacing: 20
            Action { objectName: "ContactButton"; key: "CONTACT_US"; glyph: "✉️"; color: Theme.slate }
            Action { objectName: "ReportIssueButton"; key: "REPORT_ISSUES"; glyph: "🐞"; color: Theme.slate }
        }
        RowLayout {
            y: 1804
            width: frame.width
            Link { objectName: "TermsButton"; key: "TERMS_SERVICE" }
            Link { objectName: "PrivacySettingsButton"; key: "PRIVACY_SETTINGS" }
            Link { objectName: "VersionButton" }
        }
    }

    Keypad { objectName: "AccessPanel" }
}
