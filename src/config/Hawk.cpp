/*
 * Loads, saves and remotely refreshes the records behind the settings facade. Initialize loads the
 * saved data and may start a fetch; a fetch that succeeds refreshes the remote records by name,
 * schedules a save and runs the registered actions. All of it shares one Storage object per run.
 * The setters near the end change a record through its property and save at once, while
 * ScheduleSave gathers many changes into one delayed save.
 */
#include "config/Hawk.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "base/Task.h"
#include "config/HawkRecords.h"
#include "framework/flux/Dispatcher.h"
#include "platform/RemoteConfig.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

constexpr const char* FileName = "urukai";
constexpr Ticks FetchInterval = 12 * TicksPerHour;

// Data stays empty until Initialize, and Save does nothing while it is. LastFetch holds local
// ticks.
struct Storage {
    HawkRecords& Records = PerRun<HawkRecords>();
    std::optional<HawkData> Data;
    bool UpdateSuccess = false;
    bool RemoteConfigProcessed = false;
    OrderedMap<int, std::function<void()>> OnRCActions;
    int ActionCount = 0;
    Ticks LastFetch = 0;
    TaskHandle Fetch;
    TaskHandle ScheduledSave;
    TaskScope Tasks;
};

Storage& State()
{
    return PerRun<Storage>();
}

void RefreshRemoteVariables(const RemoteConfig::Values& values)
{
    for (BaseRecord* record : Hawk::GetRemoteRecords()) {
        // A record that the fetched values do not mention keeps its present value.
        if (const std::string* text = values.Find(record->RecordName())) {
            record->Refresh(*text);
        }
    }
    // Set before the actions run, so an action that asks RemoteConfigProcessed already gets true.
    State().RemoteConfigProcessed = true;
    Hawk::ScheduleSave();

    // The copy lets an action register another.
    for (const auto actions = State().OnRCActions; const auto& [id, action] : actions) {
        // Caught for each action, so one that throws does not keep the later ones from running.
        try {
            action();
        } catch (const std::exception& error) {
            Log::Warning("[Hawk] Action {} failed: {}", id, error.what());
        }
    }
}

Task<> Fetch()
{
    RemoteConfig::Values defaults;
    // The defaults are the records' present save data, not the authored defaults, so values from
    // an earlier fetch are handed on.
    for (const BaseRecord* record : Hawk::GetRemoteRecords()) {
        defaults.Add(record->RecordName(), record->GetSaveData());
    }
    const std::optional<RemoteConfig::Values> values = co_await RemoteConfig::FetchAndActivate(std::move(defaults));
    State().UpdateSuccess = values.has_value();
    if (values) {
        RefreshRemoteVariables(*values);
    }
}

void FetchRemoteData()
{
    Storage& state = State();
    // While a fetch is running, another request is dropped, and LastFetch keeps the time of the
    // running one.
    if (!state.Fetch.IsRunning()) {
        // An attempt that fails uses up the interval too.
        state.LastFetch = Clock::LocalTicks();
        state.Fetch = state.Tasks.Run(Fetch());
    }
}

// The property is a reference to the record's own value, so the save that follows sees the change.
// T is deduced from both arguments, which must therefore have the same type.
template <class T>
void SetAndSave(T& property, T value)
{
    property = std::move(value);
    Hawk::Save();
}

} // namespace

HawkConnections& Hawk::Connections()
{
    return PerRun<HawkConnections>();
}

void Hawk::Initialize(RemoteFetch autoRemoteFetch)
{
    Storage& state = State();
    HawkData data = HawkData::Load(FileName);
    data.Initialize(state.Records.UseChangeDetection(), state.Records.All());
    // Stored only once it is loaded and tied to the records; if either step throws, Initialized
    // does not turn true because of this call.
    state.Data = std::move(data);
    // Actions registered before this call are lost and numbering restarts at 1, so register them
    // afterwards.
    state.OnRCActions.Clear();
    state.ActionCount = 0;
    if (autoRemoteFetch == RemoteFetch::Yes) {
        FetchRemoteData();
    }
}

bool Hawk::Initialized()
{
    return State().Data.has_value();
}

void Hawk::Save()
{
    if (std::optional<HawkData>& data = State().Data) {
        data->Save();
    }
}

void Hawk::ScheduleSave()
{
    Storage& state = State();
    // A pending save also covers later requests: with an interval of 30 s, requests at 0 s and 10
    // s give one save at 30 s, holding the values of that moment.
    if (!state.ScheduledSave.IsRunning()) {
        state.ScheduledSave = state.Tasks.RunAfter(Milliseconds(state.Records.SaveIntervalMS()), Save);
    }
}

void Hawk::OnApplicationResume()
{
    // LastFetch starts at 0, so if Initialize was told not to fetch, the first resume does.
    if (Initialized() && Clock::LocalTicks() - State().LastFetch >= FetchInterval) {
        FetchRemoteData();
    }
}

bool Hawk::IsFetching()
{
    return State().Fetch.IsRunning();
}

bool Hawk::UpdateSuccess()
{
    return State().UpdateSuccess;
}

bool Hawk::RemoteConfigProcessed()
{
    return State().RemoteConfigProcessed;
}

void Hawk::RegisterAction(std::function<void()> action)
{
    State().OnRCActions.Add(++State().ActionCount, std::move(action));
}

void Hawk::UnRegisterAction(int id)
{
    State().OnRCActions.Remove(id);
}

std::vector<BaseRecord*> Hawk::GetLocalRecords()
{
    std::vector<BaseRecord*> records = State().Records.All();
    std::erase_if(records, [](const BaseRecord* record) { return record->IsRemote(); });
    return records;
}

std::vector<BaseRecord*> Hawk::GetRemoteRecords()
{
    std::vector<BaseRecord*> records = State().Records.All();
    std::erase_if(records, [](const BaseRecord* record) { return !record->IsRemote(); });
    return records;
}

void Hawk::ToggleHighlightSpinner(bool isActive)
{
    // Only changes the value and queues the event; saving is left to the caller.
    HighlightSpinner() = isActive;
    Dispatcher::QueueEvent(SpinnerHighlightChange{});
}

void Hawk::DisableAppRater()
{
    SetAndSave(AppRaterDisabled(), true);
}

void Hawk::DisableAds()
{
    ToggleAds(false);
}

void Hawk::ToggleAds(bool isEnabled)
{
    // The record holds the opposite of the argument: ToggleAds(false) stores true.
    SetAndSave(AdsDisabled(), !isEnabled);
}

void Hawk::SetLanguageCode(std::string code)
{
    SetAndSave(LanguageCode(), std::move(code));
}

void Hawk::SetEmail(std::string email)
{
    SetAndSave(Email(), std::move(email));
}

void Hawk::SetInvCode(std::string code)
{
    SetAndSave(InvCode(), std::move(code));
}

void Hawk::SetInvFailed(bool isFailed)
{
    SetAndSave(InvFailed(), isFailed);
}

void Hawk::RegisterDailyCollection()
{
    SetAndSave(LastDailyCollected(), Clock::LocalTicks());
}

void Hawk::EnablePush()
{
    Connections().EnablePush();
    // Marked as seen whatever the player answers, which makes CanShowPushRequest false from then
    // on.
    SetAndSave(HasSeenPush(), true);
}

void Hawk::AdInspector()
{
    Connections().OpenAdInspector(
        [](const std::string& error) { Log::Info("Failed to Open Admob Test Suite: {0}", error); });
}

} // namespace Pipstone
