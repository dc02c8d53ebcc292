#pragma once

#include "shell/events/DynamicLinkParams.h"

#include <optional>

namespace Pipstone {

enum class FirebaseStateType { Loading, Initialized, FailedInitialization };

/// Starts the online services, and turns links and push messages into `DynamicLinkParams` for the home screen.
class FirebaseBridge {
public:
    /// Once a run. The state leaves `Loading` on the next frame, whether or not the server is up.
    static void Initialize();
    static FirebaseStateType State();

    /// The home screen calls this when it is created, and gets the link that has been waiting for it. Later links are
    /// dispatched as `OnDynamicLinkReceived`, and push messages are collected if the player has been asked about them.
    static std::optional<DynamicLinkParams> OnMenuOpened();

    /// Starts collecting push messages, once a run. A desktop needs no permission for that.
    static void SetupMessaging();
    /// The push token; empty before `SetupMessaging`.
    static std::string Token();

    /// The base of the game's own links, and the start of its short ones.
    static std::string FirebaseQueryLink();
    static std::string FirebaseUriPrefix();
};

} // namespace Pipstone
