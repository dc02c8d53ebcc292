/*
 * Plays the game from code: it sends mouse and key events to the window, steps frames of a fixed
 * length and reports what is visible. Points are in canvas units and are mapped to the window when
 * sent. The gestures step frames between their events so that the game can react to each stage,
 * while Press, MoveTo and Release leave the stepping to the caller. Tapping by name first takes a
 * list from VisibleObjects and then taps the centre of the match.
 */
#include "engine/Puppeteer.h"

#include "base/PendingWork.h"
#include "base/PerRun.h"
#include "engine/FrameLoop.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/InputRouter.h"
#include "engine/qt/Stage.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <algorithm>

namespace Pipstone {
namespace {

struct DrawnFrames {
    Puppeteer::Drawing Drawing = Puppeteer::Drawing::WhenAsked;
};

void SendMouse(QEvent::Type type, Vec2 point)
{
    // Pending layout changes are applied first, so that the event meets items where they now
    // belong.
    Stage::Get().SettleLayout();
    const QPointF onWindow = Stage::Get().Canvas().mapToScene(ToQt(point));
    // Qt wants the button that caused the event, then those held after it. A move has no cause but
    // holds the left button; a release is caused by the left button and leaves none held.
    QMouseEvent event(type, onWindow, onWindow, onWindow, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(static_cast<quint64>(Clock::RealTime().count() * 1000));
    QCoreApplication::sendEvent(&Stage::Get().Window(), &event);
}

void SendKey(int key, const QString& text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&Stage::Get().Window(), &event);
    }
}

/// In canvas units, whatever the size of the window.
void CollectVisible(const QQuickItem& item, QRectF view, double opacity, std::vector<VisibleObject>& found)
{
    // Ends the walk for the whole subtree, since children of a hidden or fully transparent item
    // cannot be seen either.
    if (!item.isVisible() || item.opacity() <= 0) {
        return;
    }
    // Opacity multiplies down the tree: an item at 0.5 inside a parent at 0.5 is reported as 0.25.
    opacity *= item.opacity();
    const QRectF box = item.mapRectToItem(&Stage::Get().Canvas(), QRectF({}, item.size()));
    const QString text = item.property("text").toString();
    // QRectF::intersects is false for a rectangle without area, so the box is widened slightly to
    // let items of no size count. An item that fails this test still has its children visited.
    if ((!item.objectName().isEmpty() || !text.isEmpty()) && view.intersects(box.adjusted(0, 0, 0.01, 0.01))) {
        // Only the centre is probed. An item takes input if the hit there is itself or one of its
        // descendants, so one whose centre is covered by something else does not.
        const QQuickItem* hit = Stage::Get().Router().HitTest(FromQt(box.center()));
        found.push_back({.Name = item.objectName().toStdString(),
                         .Text = text.toStdString(),
                         .Corner = FromQt(box.topLeft()),
                         .Size = FromQt(box.bottomRight() - box.topLeft()),
                         .TakesInput = hit && (hit == &item || item.isAncestorOf(hit)),
                         .Opacity = static_cast<float>(opacity)});
    }
    // A clipping item narrows the view for its children only. Without clipping, a child may be
    // visible outside its parent's box.
    for (const QQuickItem* child : ChildrenInDrawingOrder(item)) {
        CollectVisible(*child, item.clip() ? view.intersected(box) : view, opacity, found);
    }
}

} // namespace

void Puppeteer::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        QCoreApplication::processEvents();
        // The frame waits until no work is pending, and events are handled meanwhile so that
        // results can be delivered. This keeps the outcome from depending on how fast background
        // work happens to be.
        while (PendingWork::Exists()) {
            QThread::usleep(50);
            QCoreApplication::processEvents();
        }
        // While the game is paused, a step moves only the clock and no frame runs.
        if (FrameLoop::IsPaused()) {
            Clock::Idle(FrameTime);
        } else {
            FrameLoop::RunFrame(FrameTime);
        }
        if (PerRun<DrawnFrames>().Drawing == Puppeteer::Drawing::EveryFrame) {
            Stage::Get().Draw();
        }
    }
}

void Puppeteer::Step(Seconds span)
{
    // Rounds to the nearest whole frame, so a span shorter than half a frame steps none.
    StepFrames(static_cast<int>(std::lround(span / FrameTime)));
}

void Puppeteer::Press(Vec2 point)
{
    SendMouse(QEvent::MouseButtonPress, point);
}

void Puppeteer::MoveTo(Vec2 point)
{
    SendMouse(QEvent::MouseMove, point);
}

void Puppeteer::Release(Vec2 point)
{
    SendMouse(QEvent::MouseButtonRelease, point);
}

void Puppeteer::Tap(Vec2 point)
{
    Press(point);
    // Without this frame, the press and the release would reach the components in the same update.
    StepFrames(1);
    Release(point);
    StepFrames(1);
}

void Puppeteer::Tap(std::string_view name)
{
    const std::vector<VisibleObject> objects = VisibleObjects();
    // Searched from the back, so among objects of the same name the one drawn later is preferred.
    // Those that take no input are passed over.
    const auto target = std::find_if(objects.rbegin(), objects.rend(), [&](const VisibleObject& object) {
        return object.Name == name && object.TakesInput;
    });
    if (target == objects.rend()) {
        throw std::runtime_error("Nothing called " + std::string(name) + " takes input now");
    }
    Tap(target->Centre());
}

void Puppeteer::Drag(Vec2 from, Vec2 to)
{
    constexpr int Moves = 10;
    Press(from);
    for (int move = 1; move <= Moves; ++move) {
        StepFrames(1);
        // A drag from x = 0 to x = 200 moves to 20, 40 and so on up to 200, one step a frame. The
        // last move already reaches the end, so the release adds no jump.
        MoveTo(from + ((to - from) * (static_cast<float>(move) / Moves)));
    }
    StepFrames(1);
    Release(to);
    StepFrames(1);
}

void Puppeteer::Type(std::string_view text)
{
    // Goes by whole code points, so a character such as an emoji arrives as one key event and not
    // as two surrogate halves. The frame is stepped only after the whole text.
    for (const char32_t character : ToQt(text).toStdU32String()) {
        const int key = character == '\b' ? Qt::Key_Backspace : character == '\n' ? Qt::Key_Return : Qt::Key_unknown;
        SendKey(key, QString::fromUcs4(&character, 1));
    }
    StepFrames(1);
}

void Puppeteer::PressBack()
{
    SendKey(Qt::Key_Escape, {});
    StepFrames(1);
}

std::vector<VisibleObject> Puppeteer::VisibleObjects()
{
    Stage::Get().SettleLayout();
    const QQuickItem& canvas = Stage::Get().Canvas();
    std::vector<VisibleObject> found;
    CollectVisible(canvas, QRectF({}, canvas.size()), 1, found);
    return found;
}

void Puppeteer::DrawFrame()
{
    Stage::Get().Draw();
}

void Puppeteer::SetDrawing(Drawing drawing)
{
    PerRun<DrawnFrames>().Drawing = drawing;
}

void Puppeteer::ResizeWindow(int width, int height)
{
    Stage::Get().Resize({width, height});
}

void Puppeteer::SaveScreenshot(const std::string& path)
{
    constexpr int QuickCompression = 70;
    // Draws afresh, so a screenshot does not depend on the mode chosen with SetDrawing.
    if (!Stage::Get().Draw().save(ToQt(path), "PNG", QuickCompression)) {
        throw std::runtime_error("Cannot write " + path);
    }
}

} // namespace Pipstone
