/*
 * Lends out the table's widgets from one pool that screens share. Each getter pairs a component
 * type with the name of a QML file, and Take asks the pool for that pair. Widgets come back
 * through Recycle, which OnLoan calls for tasks that may be halted.
 */
#include "table/Factory.h"

#include "base/PerRun.h"
#include "framework/essentials/AssetBundleManager.h"
#include "screens/panels/UINotificationPanel.h"
#include "table/board/BoardWidgets.h"
#include "table/extras/UIChatBubble.h"
#include "table/extras/UIProjectile.h"
#include "table/hands/BoneWidgets.h"

namespace Pipstone {
namespace {

// Pool is declared below the constructor but is initialised before its body runs, so the body can
// use it.
struct SharedPool {
    SharedPool() { Pool->Object()->KeepAcrossScenes(); }

    Ref<Recycler> Pool = SceneObject::Create("[Recycler]")->AddComponent<Recycler>();
};

// The name becomes a path, so "Bone" asks for "widgets/Bone.qml". The file has to suit the Widget
// type given with it.
template <class Widget>
Ref<Widget> Take(const std::string& name)
{
    return PerRun<SharedPool>().Pool->Create<Widget>(UIAsset("widgets/" + name + ".qml"));
}

} // namespace

PIPSTONE_COMPONENT(FlyingObject);

void Factory::Initialize()
{
    // Named only for its effect: the pool is set up now and not in the middle of the first deal.
    PerRun<SharedPool>();
}

void Factory::Recycle(Ref<PoolingObject> widget)
{
    // At the end of a run the pool may go before the screens that borrowed from it.
    if (const Ref<Recycler> pool = PerRun<SharedPool>().Pool) {
        pool->Recycle(widget);
    }
}

Ref<UIBone> Factory::GetUIBone()
{
    return Take<UIBone>("Bone");
}

Ref<UIAdversaryBone> Factory::GetUIAdversaryBone()
{
    return Take<UIAdversaryBone>("AdversaryBone");
}

Ref<UIBoneContainer> Factory::GetUIBoneContainer()
{
    return Take<UIBoneContainer>("BoneSlot");
}

Ref<BoneRenderer> Factory::GetBoneRenderer()
{
    return Take<BoneRenderer>("LaidBone");
}

Ref<BoneHighlightRenderer> Factory::GetBoneHighlightRenderer()
{
    return Take<BoneHighlightRenderer>("EndMarker");
}

Ref<SpinnerHighlightRenderer> Factory::GetSpinnerHighlightRenderer()
{
    return Take<SpinnerHighlightRenderer>("SpinnerHighlight");
}

// Coin, star and wand share one type and differ only in the QML file.
Ref<FlyingObject> Factory::GetCoin()
{
    return Take<FlyingObject>("FlyingCoin");
}

Ref<FlyingObject> Factory::GetStar()
{
    return Take<FlyingObject>("FlyingStar");
}

Ref<FlyingObject> Factory::GetWand()
{
    return Take<FlyingObject>("FlyingWand");
}

Ref<UINotificationItemRenderer> Factory::GetNotificationItem()
{
    return Take<UINotificationItemRenderer>("NotificationItem");
}

Ref<UIEmojiBubble> Factory::GetEmojiBubble()
{
    return Take<UIEmojiBubble>("EmojiBubble");
}

Ref<UITextMsgBubble> Factory::GetTextBubble()
{
    return Take<UITextMsgBubble>("TextBubble");
}

// The three projectiles also share a type, so a caller picks the look by picking the getter.
Ref<UIProjectile> Factory::GetTomatoProjectile()
{
    return Take<UIProjectile>("TomatoProjectile");
}

Ref<UIProjectile> Factory::GetEggProjectile()
{
    return Take<UIProjectile>("EggProjectile");
}

Ref<UIProjectile> Factory::GetRoseProjectile()
{
    return Take<UIProjectile>("RoseProjectile");
}

} // namespace Pipstone
