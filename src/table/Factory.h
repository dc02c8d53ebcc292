#pragma once

#include "framework/essentials/Recycler.h"

#include <utility>

namespace Pipstone {

class BoneHighlightRenderer;
class BoneRenderer;
class SpinnerHighlightRenderer;
class UIAdversaryBone;
class UIBone;
class UIBoneContainer;
class UIEmojiBubble;
class UINotificationItemRenderer;
class UIProjectile;
class UITextMsgBubble;

/// A coin, a star or a wand on its way to a counter.
class FlyingObject final : public PoolingObject {
public:
    void Appear(Ref<SceneObject> parent, Vec2 canvasPosition)
    {
        Object()->SetParent(std::move(parent));
        Object()->SetCanvasPosition(canvasPosition);
    }
};

/// Hands out every short-lived widget from one shared pool. A widget is out of view until it is given a parent.
class Factory {
public:
    static void Initialize();
    static void Recycle(Ref<PoolingObject> widget);

    static Ref<UIBone> GetUIBone();
    static Ref<UIAdversaryBone> GetUIAdversaryBone();
    static Ref<UIBoneContainer> GetUIBoneContainer();
    static Ref<BoneRenderer> GetBoneRenderer();
    static Ref<BoneHighlightRenderer> GetBoneHighlightRenderer();
    static Ref<SpinnerHighlightRenderer> GetSpinnerHighlightRenderer();

    static Ref<FlyingObject> GetCoin();
    static Ref<FlyingObject> GetStar();
    static Ref<FlyingObject> GetWand();
    static Ref<UINotificationItemRenderer> GetNotificationItem();

    static Ref<UIEmojiBubble> GetEmojiBubble();
    static Ref<UITextMsgBubble> GetTextBubble();
    static Ref<UIProjectile> GetTomatoProjectile();
    static Ref<UIProjectile> GetEggProjectile();
    static Ref<UIProjectile> GetRoseProjectile();
};

/// A pooled widget that goes back to the pool however the task that borrowed it ends, one that is halted on the way
/// included.
template <class Widget>
struct OnLoan {
    Ref<Widget> Item;

    explicit OnLoan(Ref<Widget> item) : Item(std::move(item)) {}
    OnLoan(const OnLoan&) = delete;
    OnLoan& operator=(const OnLoan&) = delete;
    ~OnLoan() { Factory::Recycle(Item); }
};

} // namespace Pipstone
