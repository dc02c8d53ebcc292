/*
 * Turns the window's mouse and key events into polled state and pointer gestures. An event filter
 * on the window runs before the window passes the event to an item, so Track has already updated
 * the pointer when Route, filtering the item, notes which area was pressed. From then on Track
 * drives the drag and release from window events, wherever the pointer goes. EndFrame must run
 * once a frame, after the state has been read, to clear what lasts for one frame.
 */
#include "engine/qt/InputRouter.h"

#include "base/Log.h"
#include "engine/Input.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Scene.h"
#include "engine/qt/Stage.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <map>

namespace Pipstone {
namespace {

// In canvas units, like the pointer positions it is compared with.
constexpr float DragThreshold = 20;

// Searches depth first from the topmost child down, and tries the item itself last. A hidden or
// disabled item rules out its whole subtree, but children that reach outside an item can still be
// hit unless it clips.
QQuickItem* TopmostAt(QQuickItem& item, QPointF scenePoint)
{
    if (!item.isVisible() || !item.isEnabled()) {
        return nullptr;
    }
    const bool inside = item.contains(item.mapFromScene(scenePoint));
    if (item.clip() && !inside) {
        return nullptr;
    }
    const std::vector<QQuickItem*> children = ChildrenInDrawingOrder(item);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (QQuickItem* hit = TopmostAt(**child, scenePoint)) {
            return hit;
        }
    }
    // A text asks for the mouse only to follow links, and a mouse area has an "enabled" apart from the item's.
    const bool takesMouse = inside && item.acceptedMouseButtons().testFlag(Qt::LeftButton) &&
                            !item.inherits("QQuickText") && item.property("enabled").toBool();
    return takesMouse ? &item : nullptr;
}

// Does not create a wrapper: a null item, or one that was never wrapped, has no area.
Ref<PointerArea> AreaOf(const QQuickItem* item)
{
    const SceneObject* object = Scene::Get().WrapperOf(item);
    return object ? object->GetComponent<PointerArea>() : nullptr;
}

} // namespace

std::vector<QQuickItem*> ChildrenInDrawingOrder(const QQuickItem& item)
{
    // A multimap keeps equal keys in insertion order, so siblings with the same z stay in child
    // order, the later one on top.
    std::multimap<double, QQuickItem*> byOrder;
    for (QQuickItem* child : item.childItems()) {
        byOrder.emplace(child->z(), child);
    }
    std::vector<QQuickItem*> children;
    for (const auto& [order, child] : byOrder) {
        children.push_back(child);
    }
    return children;
}

InputRouter::InputRouter(QQuickWindow& window, QQuickItem& canvas) : m_Window(window), m_Canvas(canvas)
{
    window.installEventFilter(this);
}

// An item gets no presses from Qt unless it accepts the button.
void InputRouter::Watch(QQuickItem& area)
{
    area.setAcceptedMouseButtons(Qt::LeftButton);
    area.installEventFilter(this);
}

QQuickItem* InputRouter::HitTest(Vec2 canvasPoint) const
{
    return TopmostAt(m_Canvas, m_Canvas.mapToScene(ToQt(canvasPoint)));
}

void InputRouter::EndFrame()
{
    m_WasPressed = false;
    m_BackKeyReleased = false;
}

// Window events are only observed and go on to the items; only Route can hold an event back. The
// cast there relies on Watch installing this filter on nothing but items.
bool InputRouter::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    LogFailures([&] {
        if (watched == &m_Window) {
            Track(*event);
        } else {
            handled = Route(*static_cast<QQuickItem*>(watched), *event);
        }
    });
    return handled;
}

void InputRouter::Track(const QEvent& event)
{
    if (event.type() == QEvent::KeyRelease) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // Kept until EndFrame or TakeBackKey clears it, so a later key event in the same frame
        // cannot lose it.
        m_BackKeyReleased |= key.key() == Qt::Key_Escape && !key.isAutoRepeat();
    }
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseMove &&
        event.type() != QEvent::MouseButtonRelease) {
        return;
    }
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    m_Pointer.Position = FromQt(m_Canvas.mapFromScene(mouse.position()));
    // The buttons held after the event decide, not the event type, so releasing another button
    // while the left one is down counts as a move.
    const bool wasDown = std::exchange(m_IsDown, mouse.buttons().testFlag(Qt::LeftButton));
    if (m_IsDown && !wasDown) {
        // Remembers a press that ends within the same frame, so that IsTouching still reports it.
        m_WasPressed = true;
        m_Pointer.PressPosition = m_Pointer.Position;
    } else if (m_IsDown) {
        Move();
    } else if (wasDown) {
        Release();
    }
}

bool InputRouter::Route(const QQuickItem& item, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        event.accept();
        m_Pressed = AreaOf(&item);
        if (m_Pressed) {
            m_Pressed->Pressed.Emit(m_Pointer);
        }
        return true;
    case QEvent::UngrabMouse:
        // A list that starts to scroll takes the press away. A drag under way is followed to its end.
        if (!m_IsDragging && m_Pressed == AreaOf(&item)) {
            m_Pressed = nullptr;
        }
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        event.accept();
        return true;
    default:
        return false;
    }
}

void InputRouter::Move()
{
    // A press at (100, 100) becomes a drag at (112, 116), which is exactly 20 away. That same
    // event sends both DragBegan and Dragged.
    if (m_Pressed && !m_IsDragging && (m_Pointer.Position - m_Pointer.PressPosition).Length() >= DragThreshold) {
        m_IsDragging = true;
        m_Pressed->DragBegan.Emit(m_Pointer);
    }
    // Tested again because a DragBegan handler may have destroyed the area.
    if (m_Pressed && m_IsDragging) {
        m_Pressed->Dragged.Emit(m_Pointer);
    }
}

void InputRouter::Release()
{
    // The state is cleared before any handler runs, so a handler that throws leaves no press or
    // drag behind.
    const Ref<PointerArea> pressed = std::exchange(m_Pressed, nullptr);
    const bool dragged = std::exchange(m_IsDragging, false);
    if (pressed) {
        pressed->Released.Emit(m_Pointer);
    }
    if (!dragged) {
        return;
    }
    // The drop is reported even when the dragged area has gone meanwhile. DragEnded comes last, so
    // its handler can build on what the drop zone did.
    if (const Ref<PointerArea> zone = AreaOf(HitTest(m_Pointer.Position))) {
        zone->Dropped.Emit(m_Pointer);
    }
    if (pressed) {
        pressed->DragEnded.Emit(m_Pointer);
    }
}

bool Input::IsTouching()
{
    return Stage::Get().Router().IsTouching();
}

Vec2 Input::PointerPosition()
{
    return Stage::Get().Router().Position();
}

// The first caller to take the key clears it, so later callers in that frame no longer see it.
bool Input::TakeBackKey()
{
    return Stage::Get().Router().TakeBackKey();
}

bool Input::WasBackKeyReleased()
{
    return Stage::Get().Router().WasBackKeyReleased();
}

} // namespace Pipstone
