import QtQuick
import "extras"

// Chat, projectiles and the wand, laid over the table. The pointer passes through wherever nothing shows.
Item {
    id: extras

    // The centre of the local portrait; the opponent's mirrors it.
    readonly property point portrait: Qt.point(106, 182)
    // The centre of the wand button; the chat button mirrors it.
    readonly property point button: Qt.point(86, 1544)
    // Where the speech bubbles begin to hang. The table puts them below the bone counters under the portraits.
    property real bubblesTop: portrait.y + 92

    anchors.fill: parent

    BubbleStack { property var components: ["LocalChatReceiver"]; x: 28; y: extras.bubblesTop }
    BubbleStack { property var components: ["RemoteChatReceiver"]; x: extras.width - width - 28; y: extras.bubblesTop }

    ChatPanel { anchors.fill: parent; buttonCentre: Qt.point(extras.width - extras.button.x, extras.button.y) }

    Item {
        property var components: ["ProjectileManager"]

        anchors.fill: parent

        Item { objectName: "ThrowSource"; x: extras.width / 2; y: 1000 }
        Item { objectName: "LocalTarget"; x: extras.portrait.x; y: extras.portrait.y }
        Item { objectName: "OpponentTarget"; x: extras.width - extras.portrait.x; y: extras.portrait.y }
        Item { objectName: "Air" }
    }

    Wand { anchors.fill: parent; buttonCentre: extras.button; handCentre: Qt.point(extras.width / 2, 345) }
}
