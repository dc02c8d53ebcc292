#include "base/PendingWork.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;

TEST(PendingWorkTest, WorkKeptWaitingOnPurposeHoldsNothingAndHurriesNoOtherWork)
{
    ASSERT_FALSE(PendingWork::Exists());
    std::optional<PendingWork> kept(std::in_place, 1h);
    EXPECT_TRUE(PendingWork::Exists());
    {
        const PendingWork::HeldOnPurpose mark;
        EXPECT_FALSE(PendingWork::Exists());
        {
            const PendingWork beside(1h);
            EXPECT_TRUE(PendingWork::Exists());
        }
        EXPECT_FALSE(PendingWork::Exists());

        // The kept work gives up before its mark is taken away, and what begins next is waited for all the same.
        kept.reset();
        const PendingWork next(1h);
        EXPECT_TRUE(PendingWork::Exists());
    }
    {
        const PendingWork overdue(0ms);
        EXPECT_FALSE(PendingWork::Exists());
    }
}

} // namespace
} // namespace Pipstone
