import QtQuick
import QtQuick.Layouts
import Kit

ScreenRoot {
    components: ["UINoCoinsScreen"]
    isPopup: true

    Dialog {
        titleKey: "NOT_ENOUGH_COINS"
        closable: true

        CoinPile { Layout.alignment: Qt.AlignHCenter }
        Paragraph { objectName: "TitleLabel"; Layout.fillWidth: true; size: 52 }
        Paragraph { Layout.fillWidth: true; color: Theme.inkSoft; key: "NOT_ENOUGH_COINS_OPTIONS" }
        Button { objectName: "AdButton"; Layout.fillWidth: true; interactable: false; glyph: "🎬"; key: "WATCH_AD"; readonly property string origin: "NoCoinsScreen" }
    }
}
