/*
 * Passes the game's database calls to a single client that lives for the run. Reads, writes and
 * new listeners go through ClientFor, which checks the client and the path before anything is
 * sent, and a removal is a write with an empty body.
 */
#include "online/backend/FirebaseDB.h"

#include "base/Json.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "platform/CrashReporter.h"

namespace Pipstone {
namespace {

struct Gateway {
    std::optional<DatabaseClient> Client;
};

DatabaseClient& ClientFor(const std::string& path)
{
    std::optional<DatabaseClient>& client = PerRun<Gateway>().Client;
    if (!client) {
        const std::string message = "[GetReferenceFromPath] DBReference has not been correctly initialized";
        CrashReporter::LogException(message + ": " + path);
        throw DatabaseError(message);
    }
    // A doubled slash leaves an empty name: "a//b" splits into "a", "" and "b", and is refused.
    if (std::ranges::any_of(Split(path, '/'), [](const std::string& name) { return name.empty(); })) {
        const std::string message = "[GetReferenceFromPath] Invalid Path: " + path;
        CrashReporter::LogException(message);
        throw DatabaseError(message);
    }
    return *client;
}

} // namespace

void FirebaseDB::Initialize()
{
    // A second call keeps the existing client, and with it the listeners registered there.
    if (auto& client = PerRun<Gateway>().Client; !client) {
        client.emplace();
    }
}

Task<> FirebaseDB::PostString(std::string path, std::string value, std::optional<Seconds> limit)
{
    // The text becomes a quoted JSON string, so even an empty one has a body, unlike the write of
    // RemoveValue.
    return PostJSON(std::move(path), ToJson(value), limit);
}

Task<> FirebaseDB::PostJSON(std::string path, std::string json, std::optional<Seconds> limit)
{
    co_await ClientFor(path).Put(path, std::move(json), limit);
}

Task<DataSnapshot> FirebaseDB::GetJSON(std::string path, std::optional<Seconds> limit)
{
    co_return co_await ClientFor(path).Get(path, limit);
}

Task<> FirebaseDB::RemoveValue(std::string path, std::optional<Seconds> limit)
{
    return PostJSON(std::move(path), {}, limit);
}

int FirebaseDB::AddValueChangeListener(const std::string& path, DatabaseClient::ValueCallback onValueChanged,
                                       DatabaseClient::ErrorCallback fallbackCallback)
{
    return ClientFor(path).Listen(path, std::move(onValueChanged), std::move(fallbackCallback));
}

void FirebaseDB::RemoveValueChangeListener(int listenerID)
{
    // Without a client there is nothing to stop, so this does not throw as ClientFor would.
    if (auto& client = PerRun<Gateway>().Client) {
        client->StopListening(listenerID);
    }
}

} // namespace Pipstone
