import QtQuick

// Lays bone slots out in one row or two, as large as its room allows.
Grid {
    property real roomWidth
    property real roomHeight
    property real largestSlot: 118
    property int mostInOneRow: 10
    property bool liftsPlayable
    readonly property int count: children.length
    readonly property int rowCount: count > mostInOneRow ? 2 : 1
    readonly property real slotWidth: Math.floor(Math.min(largestSlot, (roomWidth + spacing) / columns - spacing,
                                                          ((roomHeight + spacing) / rowCount - spacing) / 2))

    columns: Math.max(1, Math.ceil(count / rowCount))
    spacing: count > 7 ? 12 : 20
}
