#pragma once

#include "platform/DatabaseClient.h"

namespace Pipstone {

/// The game's one gateway to the realtime database. A path is node names joined with "/". Everything here throws
/// `DatabaseError` for an empty name or before `Initialize`; the tasks also for a refusal, or when `limit` passes.
class FirebaseDB {
public:
    static void Initialize();

    static Task<> PostString(std::string path, std::string value, std::optional<Seconds> limit = std::nullopt);
    static Task<> PostJSON(std::string path, std::string json, std::optional<Seconds> limit = std::nullopt);
    static Task<DataSnapshot> GetJSON(std::string path, std::optional<Seconds> limit = std::nullopt);
    static Task<> RemoveValue(std::string path, std::optional<Seconds> limit = std::nullopt);

    /// Gives the listener's identifier, which is never 0.
    static int AddValueChangeListener(const std::string& path, DatabaseClient::ValueCallback onValueChanged,
                                      DatabaseClient::ErrorCallback fallbackCallback = {});
    /// An unknown identifier is ignored.
    static void RemoveValueChangeListener(int listenerID);
};

} // namespace Pipstone
