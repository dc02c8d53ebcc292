import QtQuick

// A rectangle with round corners. The software renderer pieces a plain one together from parts, whose seams show when
// the canvas is scaled; one with a gradient it draws whole.
Rectangle {
    id: shape

    gradient: Gradient {
        GradientStop { position: 0; color: shape.color }
        GradientStop { position: 1; color: shape.color }
    }
}
