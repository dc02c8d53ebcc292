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

struct Delivery {
    std::vector<CloudMessaging::Message> Messages;

    void Describe(JsonArchive& json) { json.Field("messages", Messages); }
};

/// Confirms what the game has kept, and gives what the server has not been told of yet. None when it has not answered.
Task<std::optional<Delivery>> Collect(std::vector<std::string> received)
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync();
    if (!token) {
        co_return std::nullopt;
    }
    const HttpResponse response = co_await FirebaseAuth::SendWithToken(
        {.Method = HttpMethod::POST,
         .Url = Settings::Text("PushUrl") + "?received=" + PercentEncode(Join(received, ","))},
        *token);
    co_return response.IsSuccess() ? TryFromJson<Delivery>(response.Body) : std::nullopt;
}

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

Task<> CloudMessaging::Listen(std::function<void(const Message&)> onMessage, Receipts receipts)
{
    while (true) {
        co_await FrameWait{[] { return FirebaseAuth::CurrentUser() != nullptr; }};
        const std::string user = FirebaseAuth::CurrentUserId();
        // A collection that brings something new is followed at once by another, which confirms it.
        for (bool bringsNew = true; bringsNew;) {
            const std::vector<std::string> received = receipts.Unconfirmed();
            const std::optional<Delivery> delivery = co_await Collect(received);
            if (!delivery) {
                break;
            }
            // Whatever comes back is not confirmed, and stays known, so that a server that ignores us pays nothing
            // twice.
            std::vector<std::string> confirmed = received;
            std::erase_if(confirmed, [&](const std::string& id) {
                return std::ranges::count(delivery->Messages, id, &Message::ID) > 0;
            });
            receipts.Confirmed(confirmed);
            bringsNew = false;
            for (const Message& message : delivery->Messages) {
                LogFailures([&] { onMessage(message); });
                bringsNew = bringsNew || (!message.ID.empty() && std::ranges::count(received, message.ID) == 0);
            }
        }
        co_await WaitUntil([&] { return FirebaseAuth::CurrentUserId() != user; }, CollectionInterval);
    }
}

} // namespace Pipstone
