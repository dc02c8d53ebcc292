/*
 * Names reports and hands them to the sinks of the current setup. The setup lives in per-run state
 * and is either given to Initialize or created from the shipped tables at first use. An event has
 * its enumerated parameters named first, then FanOut calls the same method on the sinks one after
 * another. The enumerated overload also needs a name for the event itself.
 */
#include "services/analytics/AnalyticsManager.h"

#include "base/Folders.h"
#include "base/PerRun.h"

namespace Pipstone {
namespace {

/// The tables as they are authored, by the names of the enumerators.
struct NameTables {
    OrderedMap<std::string, std::string> Events;
    OrderedMap<std::string, std::string> Params;

    void Describe(JsonArchive& json)
    {
        json.Field("_EventsDictionary", Events);
        json.Field("_ParamsDictionary", Params);
    }
};

// Setup can be filled while IsInitialized is still false, because an early report creates the
// shipped setup without a call to Initialize.
struct AnalyticsState {
    std::optional<AnalyticsSetup> Setup;
    bool IsInitialized = false;
};

const AnalyticsSetup& Setup()
{
    std::optional<AnalyticsSetup>& setup = PerRun<AnalyticsState>().Setup;
    // Built at most once until Initialize replaces it, so the asset is not read again for each
    // report.
    return setup ? *setup : setup.emplace(AnalyticsSetup::Shipped());
}

// Turns the authored names into enum keys by hashing them. This works only while an enumerator's
// value is the Crc32 of its name as spelled in the asset, so a rename must be made in both places.
template <class Enum>
OrderedMap<Enum, std::string> ByEnumerator(const OrderedMap<std::string, std::string>& names)
{
    OrderedMap<Enum, std::string> table;
    for (const auto& [enumerator, name] : names) {
        table.Add(static_cast<Enum>(Crc32(enumerator)), name);
    }
    return table;
}

template <class Enum>
std::string NameIn(const OrderedMap<Enum, std::string>& table, Enum key)
{
    const std::string* name = table.Find(key);
    return name ? *name : std::string();
}

// Names given as text are kept, and only empty ones are looked up. A parameter that the table does
// not know stays empty, which LogEvent uses to find it.
void FillInNames(LoggerParameters& parameters)
{
    for (LoggerParameter& parameter : parameters) {
        if (parameter.ParameterName.empty()) {
            parameter.ParameterName = AnalyticsManager::GetParam(parameter.AnalyticsParam);
        }
    }
}

// Calls one member function on the sinks in list order. The call through the member pointer is
// virtual, so a sink's override runs, and a report that it does not override ends in the empty
// base method.
template <class Operation, class... Args>
void FanOut(Operation operation, const Args&... args)
{
    for (const auto& logger : Setup().Loggers) {
        std::invoke(operation, *logger, args...);
    }
}

} // namespace

AnalyticsSetup AnalyticsSetup::Shipped()
{
    const auto tables = ReadJsonAsset<NameTables>("data/analytics.json");
    return {.EventsDictionary = ByEnumerator<AnalyticsEvent>(tables.Events),
            .ParamsDictionary = ByEnumerator<AnalyticsParam>(tables.Params),
            .Loggers = {std::make_shared<FirebaseLogger>(), std::make_shared<FacebookLogger>()}};
}

void AnalyticsManager::Initialize(AnalyticsSetup setup)
{
    // Replaces the whole state, including a setup that an early report has created.
    PerRun<AnalyticsState>() = {.Setup = std::move(setup), .IsInitialized = true};
}

bool AnalyticsManager::HasInstance()
{
    return PerRun<AnalyticsState>().IsInitialized;
}

void AnalyticsManager::LogEvent(const std::string& eventName, LoggerParameters parameters)
{
    // The list is this method's own copy, so filling in names does not change the caller's.
    FillInNames(parameters);
    FanOut(&AnalyticsLogger::LogEvent, eventName, parameters);
}

void AnalyticsManager::LogEvent(AnalyticsEvent event, LoggerParameters parameters)
{
    if (const std::string* name = Setup().EventsDictionary.Find(event)) {
        FillInNames(parameters);
        // Must come after FillInNames: before it, enumerated parameters have no name yet and would
        // be removed as well.
        std::erase_if(parameters, [](const LoggerParameter& parameter) { return parameter.ParameterName.empty(); });
        FanOut(&AnalyticsLogger::LogEvent, *name, parameters);
    }
}

void AnalyticsManager::LogScreen(const std::string& screen)
{
    FanOut(&AnalyticsLogger::LogScreen, screen);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property)
{
    FanOut(&AnalyticsLogger::SetUserProperty, name, property);
}

void AnalyticsManager::SetCustomKey(const std::string& key, const std::string& value)
{
    FanOut(&AnalyticsLogger::SetCustomKey, key, value);
}

void AnalyticsManager::CrashLog(const std::string& message)
{
    FanOut(&AnalyticsLogger::CrashLog, message);
}

void AnalyticsManager::LogException(const std::exception& exception)
{
    FanOut(&AnalyticsLogger::LogException, exception);
}

std::string AnalyticsManager::GetEvent(AnalyticsEvent event)
{
    return NameIn(Setup().EventsDictionary, event);
}

std::string AnalyticsManager::GetParam(AnalyticsParam parameter)
{
    return NameIn(Setup().ParamsDictionary, parameter);
}

} // namespace Pipstone
