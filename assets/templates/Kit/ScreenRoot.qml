import QtQuick

// The root of a screen's template. A popup dims the screen beneath; any other has the menu's backdrop.
Layer {
    id: screen

    property var components: []
    property bool isPopup
    property bool destroyOnClose
    property bool alwaysActive
    property int layerOffset
    property bool hasBackdrop: !isPopup

    openingScale: isPopup ? 0.85 : 0.97
    background: [
        Backdrop { visible: screen.hasBackdrop; source: screen.hasBackdrop ? Stage.backdrop : "" },
        Scrim { visible: screen.isPopup }
    ]
}
