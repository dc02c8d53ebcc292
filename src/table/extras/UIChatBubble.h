#pragma once

#include "framework/essentials/Recycler.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

/// The side of the table on which the speaker's portrait sits.
enum class BubbleSide { Left, Right };

/// A speech bubble that unfolds, stays for a moment and returns to the pool.
class UIChatBubble : public PoolingObject {
protected:
    void Initialize(Vec2 size, BubbleSide side);

private:
    Task<> DelayedClose();
};

class UIEmojiBubble final : public UIChatBubble {
public:
    void Open(Sprite sprite, Vec2 size, BubbleSide side);

private:
    Ref<Image> m_ChatImg = Bind<Image>("BubbleEmoji");
};

class UITextMsgBubble final : public UIChatBubble {
public:
    void Open(LocalizationKeyEnum key, std::span<const Color> colors, Vec2 size, BubbleSide side);

private:
    Ref<MultiLabel> m_Label = Bind<MultiLabel>("BubblePhrase");
};

} // namespace Pipstone
