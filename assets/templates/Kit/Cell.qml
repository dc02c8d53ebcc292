import QtQuick

// The delegate of a RecycledList or a RecycledGrid: it asks code to fill it whenever it takes a row.
Item {
    id: cell

    required property int index
    property var components: []
    readonly property var view: ListView.view ?? GridView.view

    function announce() {
        visible = true
        view.readyCell = cell
        view.cellReady()
    }

    width: GridView.view ? view.cellWidth : view ? view.width : 0
    height: GridView.view ? view.cellHeight : 140

    Component.onCompleted: announce()
    ListView.onReused: announce()
    GridView.onReused: announce()
    ListView.onPooled: visible = false
    GridView.onPooled: visible = false
}
