#include "platform/CloudMessaging.h"

#include "base/Hash.h"
#include "base/Json.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

constexpr Seconds CollectionInterval = 60s;

struct Message {
    CloudMessaging::MessageData Data;

    void Describe(JsonArchive& json) { json.Field("data", Data); }
};

struct Delivery {
    std::vector<Message> Messages;

    void Describe(JsonArchive& json) { json.Field("messages", Messages); }
};

Task<Delivery> Collect()
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync();
    if (!token) {
        co_return Delivery();
    }
    const HttpResponse response =
        co_await FirebaseAuth::SendWithToken({.Method = HttpMethod::POST, .Url = Settings::Text("PushUrl")}, *token);
    co_return TryFromJson<Delivery>(response.Body).value_or(Delivery());
}

} // namespace

std::string CloudMessaging::Token()
{
    return ToHex(HmacSha256(Device::Identifier(), "push"));
}

Task<> CloudMessaging::Listen(std::function<void(const MessageData&)> onMessage)
{
    while (true) {
        co_await FrameWait{[] { return FirebaseAuth::CurrentUser() != nullptr; }};
        const std::string user = FirebaseAuth::CurrentUserId();
        const Delivery delivery = co_await Collect();
        for (const Message& message : delivery.Messages) {
            LogFailures([&] { onMessage(message.Data); });
        }
        co_await WaitUntil([&] { return FirebaseAuth::CurrentUserId() != user; }, CollectionInterval);
    }
}

} // namespace Pipstone
