#pragma once

#include "engine/SceneObject.h"
#include "framework/localization/LocalizationKeyEnum.h"

namespace Pipstone {

enum class TutorialMessagePositioningType { None, Above, Bellow };

/// The payload of the tutorial panel: what to point at, and what to say.
struct TutorialRequest {
    bool IsPointer = false;
    TutorialMessagePositioningType MessagePositioningType = TutorialMessagePositioningType::None;
    Ref<SceneObject> Target;
    LocalizationKeyEnum Message = LocalizationKeyEnum::None;
    /// 0 or less takes the panel's default.
    int MessageHeight = 0;
    /// In seconds; 0 or less sets no limit.
    int TimeAlive = 0;
    bool CloseOnClick = true;
};

} // namespace Pipstone
