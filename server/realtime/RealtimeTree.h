#pragma once

#include "base/Clock.h"
#include "base/Json.h"
#include "server/realtime/TreePath.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Pipstone {

/// Is told the values of the paths it listens to. It must not change the tree from inside the call.
class ITreeListener {
public:
    virtual ~ITreeListener() = default;

    virtual void OnValue(const TreePath& path, std::string_view json) = 0;
};

/// The lobby entries, rooms and matches, in memory, and who listens to them. It leaves access to its callers.
class RealtimeTree {
public:
    /// How long a record lasts without a write. A friend can take a while to join a room that its creator still
    /// watches.
    static constexpr Seconds UnwatchedLife = 2min;
    static constexpr Seconds WatchedLife = 15min;

    RealtimeTree();
    ~RealtimeTree();

    /// Writes a whole record and notes the users it belongs to.
    void Create(const TreePath& path, Json value, std::vector<std::string> members);
    /// Null removes the node.
    void Write(const TreePath& path, Json value);
    /// The node's JSON text, "null" when it is absent.
    std::string Read(const TreePath& path) const;

    // These look at the path's whole record.
    bool Exists(const TreePath& path) const;
    bool IsWatched(const TreePath& path) const;
    const std::vector<std::string>& Members(const TreePath& path) const;

    /// Tells the listener the value now and after every change.
    void Listen(const TreePath& path, ITreeListener& listener);
    void StopListening(const TreePath& path, const ITreeListener& listener);

    void RemoveSilentRecords();

private:
    struct Record;

    const Record& Find(const TreePath& path) const;
    Record& FindOrAdd(const TreePath& path);

    std::unordered_map<std::string, std::unique_ptr<Record>> m_Records;
};

} // namespace Pipstone
