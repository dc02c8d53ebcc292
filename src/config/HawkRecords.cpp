/*
 * Builds the records from their JSON definitions and gives the facade its typed properties.
 * HawkSlots.inc is expanded three times: into the Slot enumerators, into the constructor's calls
 * that create the records, and into the accessors. Since all three follow the same order, a slot's
 * number is the index of its record, and an accessor reaches its value by that number without a
 * search by name.
 */
#include "config/HawkRecords.h"

#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "config/Hawk.h"
#include "config/records/AppRecords.h"

namespace Pipstone {
namespace {

constexpr int MinSaveIntervalMS = 30'000;

enum class Slot {
#define LOCAL_RECORD(Type, Name) Name,
#define REMOTE_RECORD LOCAL_RECORD
#include "config/HawkSlots.inc"
};

/// A record that is left out has a default of zero, or its object's built-in values, and lives in the main file.
struct AuthoredRecord {
    RecordDefinition Definition;
    Json DefaultValue;

    void Describe(JsonArchive& json)
    {
        json.Field("_RuntimeOnly", Definition.RuntimeOnly);
        json.Field("_RemoteName", Definition.RemoteName);
        json.Field("_SaveOwnFile", Definition.SaveOwnFile);
        json.Field("_FileName", Definition.FileName);
        json.Field("_DefaultValue", DefaultValue);
    }
};

struct AuthoredRecords {
    int SaveIntervalMS = MinSaveIntervalMS;
    bool UseChangeDetection = false;
    OrderedMap<std::string, AuthoredRecord> Records;

    void Describe(JsonArchive& json)
    {
        json.Field("_SaveIntervalMS", SaveIntervalMS);
        json.Field("_UseChangeDetection", UseChangeDetection);
        json.Field("Records", Records);
    }

    /// Makes the record and strikes it off the list.
    template <class T>
    std::unique_ptr<BaseRecord> Take(const std::string& name, bool isRemote)
    {
        AuthoredRecord record = std::move(Records[name]);
        Records.Remove(name);
        // Name and remoteness come from the slot list, not from the JSON, which has no field for
        // either.
        record.Definition.RecordName = name;
        record.Definition.IsRemote = isRemote;
        T defaultValue{};
        // Without an authored default the value-initialized T stands: 0 for a number, false for a
        // switch.
        if (!record.DefaultValue.is_null()) {
            JsonArchive(record.DefaultValue, JsonArchive::Direction::Read).Transfer(defaultValue);
        }
        return std::make_unique<AppRecord<T>>(std::move(record.Definition), std::move(defaultValue));
    }
};

template <class T>
BaseAppRecord<T>& RecordOf(Slot slot)
{
    // The cast is unchecked, so T must be the type that the slot has in HawkSlots.inc. The
    // generated accessors take both from one entry; a call written by hand has to match them
    // itself.
    return static_cast<BaseAppRecord<T>&>(PerRun<HawkRecords>().At(static_cast<std::size_t>(slot)));
}

template <class T>
T& ValueOf(Slot slot)
{
    return RecordOf<T>(slot).CurrentValue();
}

} // namespace

HawkRecords::HawkRecords()
{
    auto authored = ReadJsonAsset<AuthoredRecords>("data/records.json");
    // A shorter authored interval is raised: 5'000 becomes 30'000 ms.
    m_SaveIntervalMS = std::max(authored.SaveIntervalMS, MinSaveIntervalMS);
    m_UseChangeDetection = authored.UseChangeDetection ? ChangeDetection::On : ChangeDetection::Off;

// #Name turns the slot's name into the JSON key, so renaming a slot means renaming its entry there
// too.
#define LOCAL_RECORD(Type, Name) m_Records.push_back(authored.Take<Type>(#Name, /*isRemote=*/false));
#define REMOTE_RECORD(Type, Name) m_Records.push_back(authored.Take<Type>(#Name, /*isRemote=*/true));
#include "config/HawkSlots.inc"

    // Each Take removed its entry, so what is left matches no slot, such as a misspelt name. The
    // first one is reported.
    if (!authored.Records.empty()) {
        throw JsonError("data/records.json: there is no record named " + authored.Records.begin()->first);
    }
}

// The pointers stay owned by this object and hold for its lifetime, as only the constructor
// changes the list.
std::vector<BaseRecord*> HawkRecords::All() const
{
    std::vector<BaseRecord*> records;
    records.reserve(m_Records.size());
    for (const auto& record : m_Records) {
        records.push_back(record.get());
    }
    return records;
}

// Each accessor returns a reference to the live value, so assigning through it changes the record
// at once.
#define LOCAL_RECORD(Type, Name)                                                                                       \
    Type& Hawk::Name()                                                                                                 \
    {                                                                                                                  \
        return ValueOf<Type>(Slot::Name);                                                                              \
    }
#define REMOTE_RECORD LOCAL_RECORD
#include "config/HawkSlots.inc"

const std::vector<int>& Hawk::ShippedPrizes()
{
    // The type needs its namespace here, because inside Hawk the bare name means the accessor
    // function.
    return RecordOf<Pipstone::SpinnerSettings>(Slot::SpinnerSettings).DefaultValue().RewardList;
}

} // namespace Pipstone
