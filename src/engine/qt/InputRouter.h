#pragma once

#include "engine/widgets/PointerArea.h"

#include <QObject>

class QQuickItem;
class QQuickWindow;

namespace Pipstone {

std::vector<QQuickItem*> ChildrenInDrawingOrder(const QQuickItem& item);

/// Watches the window for the state that `Input` reports, and turns the mouse into the gestures of `PointerArea`.
class InputRouter : public QObject {
public:
    InputRouter(QQuickWindow& window, QQuickItem& canvas);

    void Watch(QQuickItem& area);
    /// The topmost item that a press at the canvas point would reach, or null.
    QQuickItem* HitTest(Vec2 canvasPoint) const;
    void EndFrame();

    bool IsTouching() const { return m_IsDown || m_WasPressed; }
    Vec2 Position() const { return m_Pointer.Position; }
    bool WasBackKeyReleased() const { return m_BackKeyReleased; }
    bool TakeBackKey() { return std::exchange(m_BackKeyReleased, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Track(const QEvent& event);
    bool Route(const QQuickItem& item, QEvent& event);
    void Move();
    void Release();

    QQuickWindow& m_Window;
    QQuickItem& m_Canvas;
    PointerEvent m_Pointer;
    Ref<PointerArea> m_Pressed;
    bool m_IsDragging = false;
    bool m_IsDown = false;
    bool m_WasPressed = false;
    bool m_BackKeyReleased = false;
};

} // namespace Pipstone
