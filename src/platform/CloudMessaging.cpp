/*
 * Collects push messages by polling the server over HTTP. `Listen` sets the pace and calls the
 * given task, while `Collect` makes one authorised request that both confirms old messages and
 * fetches new ones. The caller has to remember which messages it has received, since nothing is
 * kept here.
 */
#include "platform/CloudMessaging.h"

#include "base/Hash.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/Device.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

constexpr Seconds CollectionInterval = 60s;

} // namespace

std::string CloudMessaging::Token()
{
    return ToHex(HmacSha256(Device::Identifier(), "push"));
}

void CloudMessaging::Message::Describe(JsonArchive& json)
{
    json.Field("id", ID);
    json.Field("data", Data);
}

void CloudMessaging::Delivery::Describe(JsonArchive& json)
{
    json.Field("messages", Messages);
    json.Field("settled", Settled);
}

std::string CloudMessaging::ConfirmingQuery(const std::vector<std::string>& received,
                                            const std::vector<std::string>& asked)
{
    // Each list is joined with commas and then encoded as one value. With nothing asked, the query
    // ends in "&settled=".
    return "?received=" + PercentEncode(Join(received, ",")) + "&settled=" + PercentEncode(Join(asked, ","));
}

Task<std::optional<CloudMessaging::Delivery>>
CloudMessaging::Collect(std::string account, std::vector<std::string> received, std::vector<std::string> asked)
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenOf(std::move(account));
    if (!token) {
        co_return std::nullopt;
    }
    const HttpResponse response = co_await FirebaseAuth::SendWithToken(
        {.Method = HttpMethod::POST, .Url = Settings::Text("PushUrl") + ConfirmingQuery(received, asked)}, *token);
    // An error status and an unreadable body both give nothing, so the caller cannot mistake them
    // for an empty delivery.
    co_return response.IsSuccess() ? TryFromJson<Delivery>(response.Body) : std::nullopt;
}

Task<> CloudMessaging::Listen(std::function<Task<>()> collect)
{
    while (true) {
        co_await FrameWait{[] { return FirebaseAuth::CurrentUser() != nullptr; }};
        // Noted before collecting, so a change of account during `collect` ends the wait below at
        // once instead of after a minute.
        const std::string user = FirebaseAuth::CurrentUserId();
        co_await collect();
        co_await WaitUntil([&] { return FirebaseAuth::CurrentUserId() != user; }, CollectionInterval);
    }
}

} // namespace Pipstone
