/*
 * Keeps JSON records in memory and tells listeners when the part they watch changes. Changes to a
 * value go through the record's own Write, which stamps the time and compares each affected watch
 * with the text it was last told. A record is added by the first write or listener, and leaves the
 * map once it has neither value nor watches.
 */
#include "server/realtime/RealtimeTree.h"

#include "base/JsonValue.h"

namespace Pipstone {

/// A record that is absent has a null value, and is kept only while someone listens to it.
struct RealtimeTree::Record {
    struct Watch {
        ITreeListener* Listener = nullptr;
        TreePath Path;
        std::string LastValue;
    };

    std::string Read(const std::string& inner) const
    {
        const Json::json_pointer pointer(inner);
        return Value.contains(pointer) ? JsonText(Value[pointer]) : "null";
    }

    void Write(const std::string& inner, Json value)
    {
        const Json::json_pointer pointer(inner);
        // Null at an inner path erases that member, or does nothing if it is absent. Other values
        // create missing parents on the way.
        if (inner.empty() || !value.is_null()) {
            Value[pointer] = std::move(value);
        } else if (Value.contains(pointer)) {
            Value[pointer.parent_pointer()].erase(pointer.back());
        }
        if (Value.is_null()) {
            Members.clear();
        }
        LastWrite = Clock::RealTime();

        for (Watch& watch : Watches) {
            // Either path may contain the other: a write to /Player1 concerns a watch on
            // /Player1/Rcv, and the reverse. Listeners are called inside this loop, so they must
            // not add or drop watches on this record.
            if (inner.starts_with(watch.Path.Inner) || watch.Path.Inner.starts_with(inner)) {
                TellIfChanged(watch);
            }
        }
    }

    void TellIfChanged(Watch& watch) const
    {
        // A new watch holds an empty text, which no JSON value equals, so its first call reports
        // even an absent value, as null.
        if (std::string value = Read(watch.Path.Inner); value != watch.LastValue) {
            watch.LastValue = std::move(value);
            watch.Listener->OnValue(watch.Path, watch.LastValue);
        }
    }

    bool IsUnused() const { return Value.is_null() && Watches.empty(); }

    Json Value;
    std::vector<std::string> Members;
    Seconds LastWrite{};
    std::vector<Watch> Watches;
};

RealtimeTree::RealtimeTree() = default;
RealtimeTree::~RealtimeTree() = default;

void RealtimeTree::Create(const TreePath& path, Json value, std::vector<std::string> members)
{
    FindOrAdd(path).Members = std::move(members);
    Write(path, std::move(value));
}

void RealtimeTree::Write(const TreePath& path, Json value)
{
    Record& record = FindOrAdd(path);
    record.Write(path.Inner, std::move(value));
    if (record.IsUnused()) {
        m_Records.erase(path.Record());
    }
}

std::string RealtimeTree::Read(const TreePath& path) const
{
    return Find(path).Read(path.Inner);
}

bool RealtimeTree::Exists(const TreePath& path) const
{
    return !Find(path).Value.is_null();
}

bool RealtimeTree::IsWatched(const TreePath& path) const
{
    return !Find(path).Watches.empty();
}

const std::vector<std::string>& RealtimeTree::Members(const TreePath& path) const
{
    return Find(path).Members;
}

void RealtimeTree::Listen(const TreePath& path, ITreeListener& listener)
{
    // Dropping an earlier watch prevents duplicates and makes the value be sent again. It may
    // erase the record, so the lookup must follow it.
    StopListening(path, listener);
    Record& record = FindOrAdd(path);
    record.Watches.push_back({.Listener = &listener, .Path = path});
    record.TellIfChanged(record.Watches.back());
}

void RealtimeTree::StopListening(const TreePath& path, const ITreeListener& listener)
{
    // If this lookup has to add a record, it is unused and goes again below.
    Record& record = FindOrAdd(path);
    std::erase_if(record.Watches,
                  [&](const Record::Watch& watch) { return watch.Listener == &listener && watch.Path == path; });
    if (record.IsUnused()) {
        m_Records.erase(path.Record());
    }
}

void RealtimeTree::RemoveSilentRecords()
{
    const Seconds now = Clock::RealTime();
    for (const auto& [name, record] : m_Records) {
        if (now - record->LastWrite > (record->Watches.empty() ? UnwatchedLife : WatchedLife)) {
            // The tree's Write could erase from the map during this loop, but the record's own
            // only sets null and tells the listeners.
            record->Write("", nullptr);
        }
    }
    std::erase_if(m_Records, [](const auto& entry) { return entry.second->IsUnused(); });
}

const RealtimeTree::Record& RealtimeTree::Find(const TreePath& path) const
{
    // Lets callers read a missing record as one with a null value, no members and no watches.
    static const Record absent;
    const auto record = m_Records.find(path.Record());
    return record == m_Records.end() ? absent : *record->second;
}

RealtimeTree::Record& RealtimeTree::FindOrAdd(const TreePath& path)
{
    std::unique_ptr<Record>& record = m_Records[path.Record()];
    if (!record) {
        record = std::make_unique<Record>();
    }
    return *record;
}

} // namespace Pipstone
