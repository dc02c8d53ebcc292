#pragma once

#include "table/hands/BoneWidgets.h"

namespace Pipstone {

/// Flies a picture that lies in the table's animation plane, and returns it to the pool when it arrives or the task
/// is cancelled.
Task<> FlyAndRecycle(Ref<UIBone> bone, Ref<SceneObject> target, Seconds duration);

/// Flies it onto the bone that the board has just laid out, and reports the move finished.
Task<> FlyToBoard(Ref<UIBone> bone, Seconds duration);

} // namespace Pipstone
