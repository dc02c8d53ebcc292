#pragma once

#include "engine/AssetBundle.h"
#include "profile/catalogues/UnlockInfo.h"

#include <functional>

namespace Pipstone {

/// The payload of the unlock confirmation. The screen only asks: whoever sends this pays, in `OnUnlocked`.
struct UnlockRequest {
    int Price = 0;
    Sprite Logo;
    Pipstone::UnlockInfo UnlockInfo;
    std::function<void(const Pipstone::UnlockInfo&)> OnUnlocked;
    /// Not called for the back key.
    std::function<void()> OnUnlockedCanceled;
};

} // namespace Pipstone
