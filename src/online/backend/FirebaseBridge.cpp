#include "online/backend/FirebaseBridge.h"

#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "online/backend/FirebaseDB.h"
#include "platform/CloudMessaging.h"
#include "platform/DynamicLinks.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "profile/rewards/Handouts.h"
#include "profile/rewards/OwedRewards.h"
#include "services/webapi/GameServicesTracker.h"
#include "shell/events/GlobalEvents.h"

#include <set>

namespace Pipstone {
namespace {

struct Bridge {
    bool IsStarted = false;
    FirebaseStateType State = FirebaseStateType::Loading;
    bool IsMenuOpen = false;
    std::optional<DynamicLinkParams> WaitingLink;
    std::set<std::string> ReceivedUrls;
    std::string Token;
    Subscription SessionLost;
    TaskScope Tasks;
};

void Deliver(DynamicLinkParams params)
{
    if (PerRun<Bridge>().IsMenuOpen) {
        Dispatcher::Dispatch(OnDynamicLinkReceived{.Params = std::move(params)});
    } else {
        PerRun<Bridge>().WaitingLink = std::move(params);
    }
}

/// "/room=CODE" or "/invite=CODE".
std::optional<DynamicLinkParams> ReadQueryLink(std::string_view rest)
{
    const std::vector<std::string> parts = Split(rest.substr(0, rest.find_first_of("?#")), '=');
    const std::string kind = ToLower(parts.front());
    if (parts.size() != 2 || (kind != "/room" && kind != "/invite")) {
        return std::nullopt;
    }
    return DynamicLinkParams{.Type = kind == "/room" ? DynamicLinkType::PrivateRoom : DynamicLinkType::InvitedFriend,
                             .Value = parts[1]};
}

/// "offer=AMOUNT", with anything around the word and after a slash.
std::optional<DynamicLinkParams> ReadOffer(std::string_view rest)
{
    const std::string offer = ToLower(rest.substr(0, rest.find('/')));
    const std::vector<std::string> parts = Split(offer, '=');
    if (offer.find("offer") == std::string::npos || parts.size() < 2) {
        return std::nullopt;
    }
    return DynamicLinkParams{.Type = DynamicLinkType::AwardCoins, .Value = parts[1]};
}

void OnDynamicLink(const std::string& url)
{
    const std::string base = FirebaseBridge::FirebaseQueryLink();
    const std::string prefix = FirebaseBridge::FirebaseUriPrefix();
    std::optional<DynamicLinkParams> params;
    if (url.starts_with(base)) {
        params = ReadQueryLink(url.substr(base.size()));
    } else if (url.starts_with(prefix) && PerRun<Bridge>().ReceivedUrls.insert(url).second) {
        params = ReadOffer(url.substr(prefix.size()));
    }
    if (params) {
        Deliver(std::move(*params));
    }
}

/// The coins of the gifts of one collection, which share a reward screen.
struct GiftCoins {
    /// From a server that hands a gift out until it is confirmed: owed in the save from their arrival, and only once.
    int Owed = 0;
    /// From a server that settles each gift as it hands it out.
    int HandedOnce = 0;
};

void OnMessageReceived(const CloudMessaging::Message& message, const OwedRewards::Payee& payee, GiftCoins& gifts)
{
    const std::string* text = message.Data.Find("givecoins");
    const int coins = text ? std::max(0, ParseNumber(*text).value_or(0)) : 0;
    if (message.ID.empty()) {
        gifts.HandedOnce = SaturatingAdd(gifts.HandedOnce, coins);
    } else {
        OwedRewards::OweCoins(coins, payee);
        gifts.Owed = SaturatingAdd(gifts.Owed, coins);
    }
}

/// Collects the operator's coin gifts. Those that arrive together share one reward screen.
Task<> CollectGifts()
{
    const std::string account = FirebaseAuth::CurrentUserId();
    // A gift is owed in the profile, so it waits until the sign-in has made the profile this account's copy. Another
    // account that signs in meanwhile has a collection of its own.
    co_await WaitUntil([&account] { return Player::IsCopyOf(account) || FirebaseAuth::CurrentUserId() != account; });
    if (!Player::IsCopyOf(account)) {
        co_return;
    }
    // The gifts are this account's, and are owed to its record from their arrival. Its screen pays that record even
    // when another account's copy has arrived before the screen does.
    const OwedRewards::Payee payee = OwedRewards::PayeeNow();
    GiftCoins gifts;
    co_await Handouts::Collect<CloudMessaging::Message>(
        HandoutKind::CoinGift, account, &Handouts::FetchGifts,
        [&](const CloudMessaging::Message& message) { OnMessageReceived(message, payee, gifts); });
    // What is owed to an account whose copy the profile no longer is goes with it, and is paid when it is back.
    if (!Player::IsCopyOf(account)) {
        co_return;
    }
    if (gifts.Owed > 0) {
        Dispatcher::Dispatch(OnCoinGiftsKept{.Coins = gifts.Owed, .Payee = payee});
    }
    if (gifts.HandedOnce > 0) {
        Deliver({.Type = DynamicLinkType::AwardCoins, .Value = std::to_string(gifts.HandedOnce)});
    }
}

Task<> StartServices()
{
    co_await NextFrame();
    auto& bridge = PerRun<Bridge>();
    bridge.State = FirebaseStateType::FailedInitialization;
    DynamicLinks::SetReceiver(OnDynamicLink);
    FirebaseDB::Initialize();
    // The home screen answers this event by signing in with the device's account.
    bridge.SessionLost = FirebaseAuth::SessionLost().Subscribe([] { Dispatcher::QueueEvent(OnFirebaseLogout{}); });
    bridge.State = FirebaseStateType::Initialized;
}

} // namespace

void FirebaseBridge::Initialize()
{
    auto& bridge = PerRun<Bridge>();
    if (!std::exchange(bridge.IsStarted, true)) {
        bridge.Tasks.Run(StartServices());
    }
}

FirebaseStateType FirebaseBridge::State()
{
    return PerRun<Bridge>().State;
}

std::optional<DynamicLinkParams> FirebaseBridge::OnMenuOpened()
{
    PerRun<Bridge>().IsMenuOpen = true;
    // Not sooner: a message is handed out once, and only one link can wait for the menu.
    if (Hawk::HasSeenPush()) {
        SetupMessaging();
    }
    return std::exchange(PerRun<Bridge>().WaitingLink, std::nullopt);
}

void FirebaseBridge::SetupMessaging()
{
    auto& bridge = PerRun<Bridge>();
    if (bridge.Token.empty()) {
        bridge.Token = CloudMessaging::Token();
        GameServicesTracker::OnPushTokenChanged(bridge.Token);
        bridge.Tasks.Run(CloudMessaging::Listen(CollectGifts));
    }
}

std::string FirebaseBridge::Token()
{
    return PerRun<Bridge>().Token;
}

std::string FirebaseBridge::FirebaseQueryLink()
{
    return Settings::Text("LongLinkBase");
}

std::string FirebaseBridge::FirebaseUriPrefix()
{
    return Settings::Text("ShortLinkPrefix");
}

} // namespace Pipstone
