/*
 * Builds one sequence from a list of tweens and plays it by moving a time of its own. While
 * playing, each update shifts `m_Time` by the frame's length, forwards or backwards, keeps it
 * between zero and the duration, and seeks the sequence there.
 */
#include "framework/widgets/TweenAnimator.h"

#include <algorithm>

namespace Pipstone {

TweenAnimator::TweenAnimator(Description description) : m_Playing(description.AutoStart)
{
    for (TweenData& data : description.TweenList) {
        data.Tween.SetEase(data.Ease);
        if (data.IsRelative) {
            data.Tween.SetRelative();
        }
        if (data.Loops != 0) {
            data.Tween.SetLoops(data.Loops, data.LoopType);
        }
        // A set position wins over `JoinLastTween`, and an entry with neither follows at the end.
        if (data.AtPosition) {
            m_Sequence.Insert(*data.AtPosition, std::move(data.Tween));
        } else if (data.JoinLastTween) {
            m_Sequence.Join(std::move(data.Tween));
        } else {
            m_Sequence.Append(std::move(data.Tween));
        }
    }
    m_Sequence.SetLoops(description.Loops, description.LoopType).OnComplete([this] { Completed.Emit(); });
}

void TweenAnimator::PlayForward()
{
    m_Backwards = false;
    Play();
}

void TweenAnimator::PlayBackwards()
{
    m_Backwards = true;
    Play();
}

void TweenAnimator::Restart()
{
    m_Time = 0s;
    m_Sequence.Seek(m_Time);
    PlayForward();
}

void TweenAnimator::Rewind()
{
    Restart();
    Pause();
    // `Update` returns early while paused and would not raise this itself.
    Started.Emit();
}

void TweenAnimator::Update()
{
    if (!m_Playing) {
        return;
    }
    if (m_Time == 0s && !m_Backwards) {
        Started.Emit();
    }
    m_Time = std::clamp(m_Backwards ? m_Time - Clock::DeltaTime() : m_Time + Clock::DeltaTime(), Seconds(),
                        m_Sequence.Duration());
    // Either end stops the playing: with a duration of 2 s, 1.99 s plus a frame of 0.02 s is held
    // at 2 s. This is settled before the seek, so a listener that starts the animation again from
    // there is not overruled.
    m_Playing = m_Time > 0s && m_Time < m_Sequence.Duration();
    m_Sequence.Seek(m_Time);
}

} // namespace Pipstone
