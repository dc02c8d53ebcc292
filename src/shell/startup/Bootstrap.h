#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// Brings the game's services up in order, and then loads the main scene.
class Bootstrap final : public Component {
public:
    /// Starts the game in the running application.
    static void Launch();

private:
    void OnCreate() override;
};

} // namespace Pipstone
