/*
 * Turns a path into a short link, puts it into the localized text and hands that to the desktop to
 * share. Analytics hears of the click first and of the outcome later.
 */
#include "screens/online/LinkSharing.h"

#include "base/Log.h"
#include "framework/flux/Dispatcher.h"
#include "framework/navigation/NavigationEvents.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Desktop.h"
#include "platform/DynamicLinks.h"
#include "platform/FirebaseAuth.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

// The link is taken by value, because the coroutine still reads it after the caller's temporary
// may be gone.
Task<bool> ShareLink(SharedLink link)
{
    const auto shortLink = co_await DynamicLinks::GetShortLinkAsync(FirebaseBridge::FirebaseQueryLink() + link.Path);
    Log::Info("Sharing link: {}", shortLink.value_or(""));
    FirebaseAnalytics::LogEvent(link.ClickEvent);
    co_await Delay(250ms);
    // Checked after both waits, so that a change of account during either is noticed. A link
    // without an account goes on even when shortening failed, with empty text for {0}.
    if (link.Account && (!shortLink || FirebaseAuth::CurrentUserId() != *link.Account)) {
        FirebaseAnalytics::LogEvent(link.OutcomeEvent + "_Aborted");
        ShowShareFailed();
        co_return false;
    }

    TextArguments arguments = std::move(link.FurtherArguments);
    // The short link goes in front: further arguments of {"ABCDE"} make the code {1}.
    arguments.insert(arguments.begin(), shortLink.value_or(""));
    const bool isShared = co_await Desktop::Share(Localize(link.Text, arguments)) == ShareResult::Shared;
    FirebaseAnalytics::LogEvent(link.OutcomeEvent + (isShared ? "_Successful" : "_Aborted"));
    if (isShared) {
        Dispatcher::Dispatch(ShowNotification{
            .Title = link.Title, .Description = LocalizationKeyEnum::TEXT_COPIED, .Logo = Sprite::Glyph("📋")});
    }
    co_return isShared;
}

void ShowShareFailed()
{
    Desktop::Withdraw();
    Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::SHARE_FAILED});
}

} // namespace Pipstone
