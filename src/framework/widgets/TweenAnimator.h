#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// One tween of a `TweenAnimator`, and its place in the sequence.
struct TweenData {
    Pipstone::Tween Tween;
    Pipstone::Ease Ease = Ease::OutQuad;
    bool IsRelative = false;
    /// 0 leaves the tween's own.
    int Loops = 0;
    Pipstone::LoopType LoopType = LoopType::Restart;
    /// A time in the sequence, which holds over `JoinLastTween`.
    std::optional<Seconds> AtPosition;
    bool JoinLastTween = false;
};

/// A sequence of tweens that is built once, and can then be played, paused, reversed and rewound at will.
class TweenAnimator final : public Component {
public:
    struct Description {
        std::vector<TweenData> TweenList;
        int Loops = 0;
        Pipstone::LoopType LoopType = LoopType::Restart;
        bool AutoStart = false;
    };

    explicit TweenAnimator(Description description);

    /// Raised when the sequence leaves its start, and when it is rewound.
    Signal<> Started;
    Signal<> Completed;

    void Play() { m_Playing = true; }
    void Pause() { m_Playing = false; }
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();

private:
    void Update() override;

    Tween m_Sequence;
    Seconds m_Time{};
    bool m_Playing;
    bool m_Backwards = false;
};

} // namespace Pipstone
