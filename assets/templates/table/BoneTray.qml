import QtQuick
import Kit

// Lays bone slots out in one row or two, as large as its room allows.
Grid {
    property real roomWidth
    property real roomHeight
    property real largestSlot: 118
    property int mostInOneRow: 10
    property bool liftsPlayable
    // Its bones are tapped, and not only shown.
    property bool touchable
    readonly property int count: children.length
    readonly property int rowCount: count > mostInOneRow ? 2 : 1
    // How far a playable bone rises. The rows stand that much further apart, so that it never covers the row above.
    readonly property real lift: liftsPlayable ? 16 : 0
    readonly property real slotWidth: Math.floor(Math.min(largestSlot, (roomWidth + spacing) / columns - spacing,
                                                          ((roomHeight + rowSpacing) / rowCount - rowSpacing) / 2))

    // The widest gap that the room leaves between the columns.
    readonly property real widestGap: columns > 1 ? (roomWidth - columns * slotWidth) / (columns - 1) : spacing

    columns: Math.max(1, Math.ceil(count / rowCount))
    spacing: count > 7 ? 12 : 20
    rowSpacing: rowCount > 1 ? spacing + lift : spacing
    // A slot takes touches from half of each gap beside it (BoneSlot), so slots drawn narrower than a touch target
    // stand further apart where the room allows.
    columnSpacing: touchable ? Math.max(spacing, Math.min(Theme.touchTarget - slotWidth, widestGap)) : spacing
}
