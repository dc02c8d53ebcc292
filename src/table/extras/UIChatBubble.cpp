/*
 * Fills a pooled bubble with an emoji or a phrase, then plays one shared timeline that ends in
 * recycling.
 */
#include "table/extras/UIChatBubble.h"

#include "table/Factory.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UIEmojiBubble);
PIPSTONE_COMPONENT(UITextMsgBubble);

void UIChatBubble::Initialize(Vec2 size, BubbleSide side)
{
    Object()->SetField("mirrored", side == BubbleSide::Right);
    Object()->SetField("preferredWidth", size.X);
    Object()->SetField("preferredHeight", size.Y);
    // The closing tweens left a reused bubble at remaining 0 and opacity 0, so the starting values
    // are set again.
    Object()->SetField("unfolded", 0);
    Object()->SetField("remaining", 1);
    Object()->SetOpacity(1);
    Run(Tween::Field(Object(), "unfolded", 1, 250ms));
    Run(DelayedClose());
}

Task<> UIChatBubble::DelayedClose()
{
    // Counted from opening: unfolded at 250 ms, closing from 2250 ms, recycled at about 2500 ms.
    co_await Delay(2250ms);
    co_await Tween::Field(Object(), "remaining", 0, 250ms).Join(Tween::Fade(Object(), 0, 150ms));
    Factory::Recycle(this);
}

void UIEmojiBubble::Open(Sprite sprite, Vec2 size, BubbleSide side)
{
    m_ChatImg->SetSprite(std::move(sprite));
    Initialize(size, side);
}

void UITextMsgBubble::Open(LocalizationKeyEnum key, std::span<const Color> colors, Vec2 size, BubbleSide side)
{
    m_Label->SetColoredLocalizedText(key, colors);
    Initialize(size, side);
}

} // namespace Pipstone
