import QtQuick

// Code binds it as a ListView. Its delegate is a Cell.
ListView {
    property Item readyCell

    signal cellReady

    model: 0
    reuseItems: true
    cacheBuffer: 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
}
