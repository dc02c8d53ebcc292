#include "table/hands/BoneFlight.h"

#include "table/Factory.h"
#include "table/board/BoardRenderer.h"

namespace Pipstone {

Task<> FlyAndRecycle(Ref<UIBone> bone, Ref<SceneObject> target, Seconds duration)
{
    const OnLoan borrowed(bone);
    co_await bone->FlyTo(target, duration);
}

Task<> FlyToBoard(Ref<UIBone> bone, Seconds duration)
{
    // Following the laid bone itself makes the landing exact, although the camera is still moving.
    const Ref<BoneRenderer> laid = bone->Object()->GetComponentInParent<BoardRenderer>()->CurrentBone();
    co_await FlyAndRecycle(bone, laid->Object()->Find("Sprite"), duration);
    Dispatcher::Dispatch(GameOnFinishedMove{});
}

} // namespace Pipstone
