#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// Saves power by drawing only every second frame while nobody touches the screen.
class FPSLimiter final : public Component {
    void OnStart() override;
    void Update() override;
};

} // namespace Pipstone
