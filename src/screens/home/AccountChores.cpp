#include "screens/home/AccountChores.h"

#include "base/EnumNames.h"
#include "base/RetryWaits.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/NameGenerator.h"
#include "framework/navigation/NavigationEvents.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/CloudFunctions.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "profile/NameFilterData.h"
#include "profile/Player.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// A sign-in that fails is tried again, first this soon and then after about twice the wait before, up to the
/// longest, and never sooner than the server asks: the players behind a school's or a carrier's address share its
/// sign-in attempts.
constexpr Seconds FirstRetry = 5s;
constexpr Seconds LongestRetry = 5min;

void TellThePlayer(LocalizationKeyEnum description, std::string glyph)
{
    Dispatcher::QueueEvent(ShowNotification{.Title = LocalizationKeyEnum::OFFLINE_FOR_NOW,
                                            .Description = description,
                                            .Logo = Sprite::Glyph(std::move(glyph))});
}

/// An invitation credits only a new account, or one whose earlier attempt failed.
Task<> RedeemInvitation(AnonymousLoginResult result)
{
    if (Hawk::InvCode().empty()) {
        co_return;
    }
    bool isSettled = true;
    if (result == AnonymousLoginResult::SuccessRegistration || Hawk::InvFailed()) {
        isSettled = (co_await UseInvitationFunction::UseInvitation(Hawk::InvCode())).Ok;
    }
    if (isSettled) {
        Hawk::SetInvCode("");
    }
    Hawk::SetInvFailed(!isSettled);
}

Task<> OnAuth(AnonymousLoginResult result)
{
    const char* step = "registration";
    try {
        if (result == AnonymousLoginResult::SuccessRegistration) {
            Player::OnRegistered();
        }
        step = "invitation";
        co_await RedeemInvitation(result);
        step = "announcement";
        Dispatcher::Dispatch(OnSignedIn{});
    } catch (const std::exception& error) {
        CrashReporter::SetCustomKey("OnAuthLine", step);
        CrashReporter::SetCustomKey("OnAuthResult", EnumName(result));
        CrashReporter::LogException(error);
    }
}

} // namespace

bool AccountChores::IsSignedIn()
{
    return FirebaseAuth::CurrentUser() != nullptr;
}

Task<> AccountChores::BeginAuthentication()
{
    if (!IsSignedIn() && Device::IsUnreadable()) {
        TellThePlayer(LocalizationKeyEnum::DEVICE_KEY_UNREADABLE, "🔑");
        co_return;
    }
    RetryWaits waits(FirstRetry, LongestRetry);
    bool hasToldThePlayer = false;
    while (!IsSignedIn()) {
        // Tries made offline fail at once, and would only make the wait after them longer.
        co_await WaitUntil(Reachability::IsOnline);
        const AnonymousLogin login = co_await AnonymousAuthHandler::Authenticate();
        if (login.Result != AnonymousLoginResult::Failed) {
            co_await OnAuth(login.Result);
            co_return;
        }
        // A new player whose account the server cannot make yet plays on meanwhile.
        if (login.PutOffFor && !FirebaseAuth::HasSignedInBefore() && !std::exchange(hasToldThePlayer, true)) {
            TellThePlayer(LocalizationKeyEnum::ACCOUNT_LATER, "⏳");
        }
        co_await Delay(waits.Next(login.PutOffFor.value_or(Seconds{})));
    }
}

Task<> AccountChores::ValidateName()
{
    if (!ToLower(Player::Name()).starts_with("guest")) {
        if (NameFilterData::Load().IsNameValid(Player::Name()) && Utf16Length(Player::Name()) <= Player::MaxNameSize) {
            co_return;
        }
        Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::INVALID_NAME});
    }
    const std::string name = NameGenerator::Generate();
    if (!IsSignedIn() || (co_await FirebaseAuth::UpdateDisplayName(name)).Succeeded) {
        Player::OnNameChanged(name);
    }
}

} // namespace Pipstone
