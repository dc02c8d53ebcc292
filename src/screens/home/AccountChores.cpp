#include "screens/home/AccountChores.h"

#include "base/EnumNames.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/NameGenerator.h"
#include "framework/navigation/NavigationEvents.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/CloudFunctions.h"
#include "platform/CrashReporter.h"
#include "profile/NameFilterData.h"
#include "profile/Player.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

constexpr Seconds RetryDelay = 5s;
constexpr int MaxRetries = 120;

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
    for (int retry = 0; retry <= MaxRetries && !IsSignedIn(); ++retry) {
        const AnonymousLoginResult result = co_await AnonymousAuthHandler::Authenticate();
        if (result != AnonymousLoginResult::Failed) {
            co_await OnAuth(result);
            co_return;
        }
        co_await Delay(RetryDelay);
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
