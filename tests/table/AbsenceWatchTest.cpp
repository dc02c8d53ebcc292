/*
 * Checks how time away is measured, on a clock that moves when the test says so. Passing true
 * records a pause and gives nothing; passing false gives the time since that pause and uses it up.
 */
#include "table/AbsenceWatch.h"

#include "base/PerRun.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

class AbsenceWatchTest : public testing::Test {
protected:
    AbsenceWatchTest() { Clock::UseSteppedTime(TicksPerDay * 740000); }
    ~AbsenceWatchTest() override { EndRun(); }

    AbsenceWatch Watch;
};

TEST_F(AbsenceWatchTest, MeasuresFromTheLatestRecordedPauseOnly)
{
    EXPECT_EQ(Watch.TimeAway(false), std::nullopt);

    EXPECT_EQ(Watch.TimeAway(true), std::nullopt);
    Clock::Idle(40s);
    EXPECT_EQ(Watch.TimeAway(true), std::nullopt);
    // 130 seconds have passed since the first pause, but the second one replaced it, so 90 count.
    Clock::Idle(90s);
    EXPECT_EQ(Watch.TimeAway(false), Seconds(90));
    // A resume takes the pause with it.
    EXPECT_EQ(Watch.TimeAway(false), std::nullopt);
}

TEST_F(AbsenceWatchTest, AForgottenPauseCountsForNothing)
{
    Watch.TimeAway(true);
    Clock::Idle(5min);
    Watch.Forget();
    EXPECT_FALSE(Watch.WasAwayFor(false, 1s));

    Watch.TimeAway(true);
    Clock::Idle(60s);
    EXPECT_TRUE(Watch.WasAwayFor(false, 60s));
}

} // namespace
} // namespace Pipstone
