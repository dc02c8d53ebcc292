/*
 * Passes links that open the game on to one receiver callback, and asks the backend to shorten
 * links. `Open` offers a link to `LocalNotifications` first; one that is not accepted there starts
 * a `Deliver` task, which swaps a short link for its long one and then waits for a receiver. The
 * receiver and the tasks sit together in `LinkState`, so `SetReceiver` may be called before or
 * after `Open`.
 */
#include "platform/DynamicLinks.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/PerRun.h"
#include "platform/FirebaseAuth.h"
#include "platform/LocalNotifications.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cctype>

namespace Pipstone {
namespace {

struct LinkState {
    std::function<void(const std::string&)> Receiver;
    TaskScope Tasks;
};

using TextMembers = OrderedMap<std::string, std::string>;

struct ShortLinkAnswer {
    std::string ShortLink;

    void Describe(JsonArchive& json) { json.Field("shortLink", ShortLink); }
};

/// The host is not compared, because a server's public address need not be the one that this game reaches it by.
std::optional<std::string> ShortLinkCode(const std::string& url)
{
    constexpr std::string_view Route = "/l/";
    // The last "/l/" counts, and everything behind it must be letters or digits. A path ending in
    // "/l/aB3" gives "aB3", while "/l/", "/l/aB3/x" and "/l/aB3?x=1" give nothing, and `Deliver`
    // then passes the link on as it is.
    const std::size_t route = url.rfind(Route);
    if (!url.starts_with("http") || route == std::string::npos) {
        return std::nullopt;
    }
    const std::string code = url.substr(route + Route.size());
    const auto isCodeCharacter = [](unsigned char character) { return std::isalnum(character) != 0; };
    return !code.empty() && std::ranges::all_of(code, isCodeCharacter) ? std::optional(code) : std::nullopt;
}

Task<> Deliver(std::string url)
{
    if (const std::optional<std::string> code = ShortLinkCode(url)) {
        // Only our own server is asked, whatever the link names.
        const HttpResponse response =
            co_await Http::Send({.Url = Settings::Text("ShortLinkPrefix") + *code, .Timeout = BackendTimeout});
        // `Http::Send` does not follow a redirect to an address that is neither http nor https. It
        // returns that response as it came, so the long link can be read from its header here.
        const std::string* longLink = response.Headers.Find("location");
        if (!longLink) {
            Log::Warning("[DynamicLinks] The short link could not be opened: {}", response.Describe());
            co_return;
        }
        url = *longLink;
    }
    co_await FrameWait{[] { return PerRun<LinkState>().Receiver != nullptr; }};
    PerRun<LinkState>().Receiver(url);
}

} // namespace

void DynamicLinks::Open(std::string url)
{
    if (!LocalNotifications::AcceptLink(url)) {
        PerRun<LinkState>().Tasks.Run(Deliver(std::move(url)));
    }
}

void DynamicLinks::SetReceiver(std::function<void(const std::string&)> receiver)
{
    PerRun<LinkState>().Receiver = std::move(receiver);
}

Task<std::optional<std::string>> DynamicLinks::GetShortLinkAsync(std::string longLink)
{
    // Status 0 with this text stands for a missing token, so that case takes the same path as a
    // failed request below and logs its own reason.
    HttpResponse response{.Error = "There is no ID token"};
    if (const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync()) {
        HttpRequest request{.Method = HttpMethod::POST,
                            .Url = Settings::Text("ShortLinkUrl"),
                            .Headers = {{"Content-Type", Http::JsonType}},
                            .Body = ToJson(TextMembers{{"link", longLink}})};
        response = co_await FirebaseAuth::SendWithToken(std::move(request), *token);
    }
    const auto answer = response.IsSuccess() ? TryFromJson<ShortLinkAnswer>(response.Body) : std::nullopt;
    if (!answer || answer->ShortLink.empty()) {
        Log::Warning("GetShortLinkAsync encountered an error: {}", response.Describe());
        co_return std::nullopt;
    }
    Log::Info("[DynamicLinks] {} is {}", longLink, answer->ShortLink);
    co_return answer->ShortLink;
}

} // namespace Pipstone
