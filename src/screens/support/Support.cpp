/*
 * Builds the support mails and the issue report, and opens the web pages that the player is sent
 * to. Both mails pass through SendMail, which makes the subject and puts the shared heading and
 * details before the caller's own ending. The issue report uses the same heading and details but
 * returns the text instead of sending it.
 */
#include "screens/support/Support.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/EmailHelper.h"
#include "platform/Desktop.h"
#include "platform/Device.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"
#include "shell/device/NativeTools.h"
#include "shell/store/GlobalStore.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

constexpr std::string_view ProductName = "Pipstone";
constexpr std::string_view PlatformName = "Linux";
constexpr std::string_view Heading = "Some information to help us get to your issue:";

std::string Details()
{
    // The user ID follows the version after a colon, so version 1.2 and user abc read as
    // "1.2:abc". Without a current user the version stands alone.
    const std::string user = FirebaseAuth::CurrentUser() ? ":" + FirebaseAuth::CurrentUserId() : "";
    // The text starts with a line break and ends without one. IssueReport relies on that to join
    // it straight to the build number, and an ending that needs its own line must bring its own
    // break.
    return fmt::format("\nGame Language: {}\nPlatform: {}\nApp Version: {}{}\nSystem Info: {}", Hawk::LanguageCode(),
                       PlatformName, Device::AppVersion(), user, GlobalStore::SystemInfo());
}

void SendMail(std::string_view topic, std::string_view ending)
{
    EmailHelper::SendEmail(Settings::Text("SupportEmail"),
                           fmt::format("{} Platform:{} - Version: {}", topic, PlatformName, Device::AppVersion()),
                           fmt::format("{}\n{}{}", Heading, Details(), ending));
}

} // namespace

int BuildNumberHelper::GetBuildNumber()
{
    return ParseNumber(ReadWholeFile(AssetPath("buildNumber.txt")).value_or("")).value_or(1);
}

void Support::SendContactMail()
{
    SendMail(fmt::format("[{}]", ProductName), fmt::format("\nBackID: {0}", Hawk::ScreenBackgroundIndex()));
}

void Support::SendFeedbackMail(std::string_view feedback)
{
    SendMail(fmt::format("Feedback {}", ProductName), fmt::format("\n\n{}", feedback));
}

std::string Support::IssueReport(std::string_view description)
{
    return fmt::format("{}\nBuild: {}{}\nDesc: {}", Heading, BuildNumberHelper::GetBuildNumber(), Details(),
                       description);
}

void Support::OpenLegalPage(std::string_view page)
{
    // The language is percent-encoded, but the page goes into the path as it is, so callers must
    // pass a name that is already fit for a URL.
    Desktop::OpenURL(fmt::format("{}/game/pipstone/{}/{}", Settings::Text("LegalPagesUrl"),
                                 PercentEncode(NativeTools::GetLanguageCode()), page));
}

void Support::OpenStorePage()
{
    Desktop::OpenURL(Settings::Text("StoreUrl") +
                     "/store/apps/details?id=" + PercentEncode(Settings::Text("StorePackage")));
}

} // namespace Pipstone
