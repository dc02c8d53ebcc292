/*
 * Checks which analytics events reach a logger and how the reports look once written. The first
 * test sets the manager up with tiny tables and a Sink that records what it receives, the second
 * counts the shipped tables, and the last reads the journal file that the manager's reports end up
 * in.
 */
#include "base/Files.h"
#include "base/Folders.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using namespace testing;

// These numbers are fixed, so a change to either value stops the build.
static_assert(static_cast<int>(AnalyticsEvent::LVT) == 103203465);
static_assert(static_cast<int>(AnalyticsParam::STATUS) == -1946639718);

using AnalyticsTest = GameTest;

// Flattens an event and its parameters into one string, such as "share value:3 own:text", so that
// a test can compare whole events.
struct Sink : AnalyticsLogger {
    void LogEvent(const std::string& name, const LoggerParameters& parameters) override
    {
        Events.push_back(name);
        for (const LoggerParameter& parameter : parameters) {
            Events.back() += " " + parameter.ToString();
        }
    }

    std::vector<std::string> Events;
};

TEST_F(AnalyticsTest, TheTablesDecideWhatIsSent)
{
    const auto sink = std::make_shared<Sink>();
    AnalyticsManager::Initialize({.EventsDictionary = {{AnalyticsEvent::SHARE, "share"}},
                                  .ParamsDictionary = {{AnalyticsParam::VALUE, "value"}},
                                  .Loggers = {sink}});
    // LVT has no table entry and is not sent. AGE has none either: SHARE drops it, while the event
    // named by a literal keeps it with an empty name, as ":9".
    const LoggerParameters parameters = {{AnalyticsParam::VALUE, 3}, {AnalyticsParam::AGE, 9}, {"own", "text"}};
    AnalyticsManager::LogEvent(AnalyticsEvent::LVT, parameters);
    AnalyticsManager::LogEvent(AnalyticsEvent::SHARE, parameters);
    AnalyticsManager::LogEvent("literal", parameters);

    EXPECT_THAT(sink->Events, ElementsAre("share value:3 own:text", "literal value:3 :9 own:text"));
}

TEST_F(AnalyticsTest, TheShippedTablesAreComplete)
{
    const AnalyticsSetup setup = AnalyticsSetup::Shipped();
    EXPECT_EQ(setup.EventsDictionary.size(), 61U);
    EXPECT_EQ(setup.ParamsDictionary.size(), 46U);
}

TEST_F(AnalyticsTest, ReportsReachTheJournalsWithTheirTypes)
{
    // Leaves no entry, as the journal must start with level 5 from the next call.
    AnalyticsManager::LogFirebaseLevelStarted(true, 4);
    AnalyticsManager::LogFirebaseLevelStarted(false, 5);
    AnalyticsManager::LogFirebaseRewardedOptIn("shop", 7);
    AnalyticsManager::LogPushPermission(AnalyticsManager::PUSH_PERMISSION::INTENTION_NO, 3, 12);
    AnalyticsManager::SetUserProperty("Theme", "2");
    AnalyticsManager::LogException(std::runtime_error("caught"));

    // Types differ by report: the level is the number 5 in level_start but the string "7" in the
    // opt-in.
    EXPECT_THAT(ReadWholeFile(DataPath(FirebaseAnalytics::FileName)).value(),
                AllOf(StartsWith(R"({"event":"level_start","parameters":{"level_number":5})"),
                      HasSubstr(R"({"placement":"shop","level_number":"7"})"),
                      HasSubstr(R"({"status":"INTENTION_NO","type":"INTENTION_NO_3","level_id":"3_12"})"),
                      HasSubstr(R"({"property":"Theme","value":"2")")));
    EXPECT_THAT(TakeErrors(), ElementsAre("caught"));
}

} // namespace
} // namespace Pipstone
