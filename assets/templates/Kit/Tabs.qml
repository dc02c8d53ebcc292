import QtQuick
import QtQuick.Layouts

// A row of Tab buttons that share its width.
Pill {
    default property alias content: row.data

    implicitHeight: 112

    RowLayout { id: row; anchors.fill: parent; anchors.margins: 10; spacing: 8 }
}
