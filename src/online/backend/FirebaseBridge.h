#pragma once

#include "framework/flux/FluxEvent.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/events/DynamicLinkParams.h"

#include <optional>

namespace Pipstone {

enum class FirebaseStateType { Loading, Initialized, FailedInitialization };

/// The coins of the gifts that one collection has kept, owed in the save to the account that it collected them for
/// from the moment they arrived. Their screen pays that account, whoever's copy the profile is by then.
struct OnCoinGiftsKept : IGlobalEvent {
    int Coins = 0;
    OwedRewards::Payee Payee;
};

/// Starts the online services, and turns links and push messages into `DynamicLinkParams` for the home screen, or into
/// `OnCoinGiftsKept` for gifts that are owed.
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
