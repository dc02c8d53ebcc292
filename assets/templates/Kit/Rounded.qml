import QtQuick

// A rectangle with round corners. The software renderer draws its corners as small pictures either way, but fills the
// rest of a plain one in three parts, whose seams show when the canvas is scaled, and of one with a gradient in one.
Rectangle {
    id: shape

    gradient: Gradient {
        GradientStop { position: 0; color: shape.color }
        GradientStop { position: 1; color: shape.color }
    }
}
