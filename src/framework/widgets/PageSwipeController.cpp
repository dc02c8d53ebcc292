/*
 * Slides a strip of pages, by timer and by swipes, and colours the pip of the current page. Both
 * ways end in `MoveTo`, which cancels the slide under way and starts one to the new page. A drag
 * halts the timer, and its end starts it afresh, so the page then shown gets its full time.
 */
#include "framework/widgets/PageSwipeController.h"

#include "engine/Display.h"

#include <cmath>

namespace Pipstone {
namespace {

constexpr Seconds TimeOnPage = 3s;
/// A swipe has to cross more than this part of the screen.
constexpr float DragThreshold = 1.0F / 15;

} // namespace

PIPSTONE_COMPONENT(PageSwipeController);

PageSwipeController::PageSwipeController()
{
    for (int page = 1; page <= m_MaxPages; ++page) {
        m_Pips.push_back(Bind("Pip" + std::to_string(page)));
    }
}

void PageSwipeController::OnCreate()
{
    m_StartPos = m_LevelPagesRect->Position();
    m_Area->DragBegan.Connect(this, [this](const PointerEvent&) { PauseAutoMove(); });
    m_Area->DragEnded.Connect(this, &PageSwipeController::OnEndDrag);
    DrawIndicator();
}

void PageSwipeController::StartAutoMove()
{
    m_LastMoveTime = Clock::GameTime();
    m_IsActive = true;
}

void PageSwipeController::Update()
{
    if (m_IsActive && Clock::GameTime() - m_LastMoveTime >= TimeOnPage) {
        // Counted from now, not from when the turn was due, so a long frame turns one page and not
        // several.
        m_LastMoveTime = Clock::GameTime();
        NextPage();
    }
}

void PageSwipeController::OnEndDrag(const PointerEvent& drag)
{
    const float distance = drag.Position.X - drag.PressPosition.X;
    // On a screen 1080 wide the limit is about 72: a drag of 80 to the right goes back a page, and
    // one of 60 leaves the page as it is.
    if (std::abs(distance) > Display::Size().X * DragThreshold) {
        distance > 0 ? PreviousPage() : NextPage();
    }
    StartAutoMove();
}

void PageSwipeController::MoveTo(int page)
{
    m_CurrentPage = page;
    // Measured from the first page's place, not from where the strip is now, so a slide cut short
    // adds no error. With a step of -800 across, page 3 lies 1600 to the left of the start.
    const Vec2 target = m_StartPos + (m_PageStep * static_cast<float>(page - 1));
    m_Move.Cancel();
    m_Move = Run(Tween::Move(m_LevelPagesRect, target, m_TweenTime).SetEase(Ease::InOutCubic));
    DrawIndicator();
}

void PageSwipeController::DrawIndicator()
{
    for (int page = 1; page <= m_MaxPages; ++page) {
        m_Pips[page - 1]->SetField("color", page == m_CurrentPage ? m_ActivePagePipColor : m_HiddenPagePipColor);
    }
}

} // namespace Pipstone
