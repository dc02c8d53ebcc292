/*
 * Notes sign-in addresses under a limit of two for each account, then opens the same database file
 * again, so that the last answers have to come from what was stored and not from memory.
 */
#include "server/accounts/KnownAddresses.h"

#include "server/storage/Database.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Pipstone {
namespace {

TEST(KnownAddressesTest, EachAccountKeepsItsLatestAddressesWhateverOthersDoAndAfterARestart)
{
    const TemporaryFolder folder;
    // Both databases below use this path; the inner block ends the first one before the second
    // opens.
    const std::string file = folder.Path() + "/pipstone.db";
    {
        Database database(file);
        KnownAddresses known(database, 2);
        for (const char* address : {"ann 1", "ann 2", "ann 1", "ann 3"}) {
            known.Note("ann", address);
        }
        // Signing in again from "ann 1" made "ann 2" the oldest.
        EXPECT_TRUE(known.Knows("ann", "ann 1"));
        EXPECT_FALSE(known.Knows("ann", "ann 2"));
        EXPECT_TRUE(known.Knows("ann", "ann 3"));
        EXPECT_FALSE(known.Knows("bob", "ann 1"));

        // Sign-ins to ever more other accounts, from ann's addresses too, leave ann's alone.
        for (int other = 0; other < 20'100; ++other) {
            known.Note(fmt::format("other {}", other), other % 2 == 0 ? "ann 1" : "elsewhere");
        }
        // One row for each other account and two for ann, whose "ann 2" went when "ann 3" came.
        EXPECT_EQ(database.First("SELECT count(*) FROM known_addresses")->Integer(0), 20'100 + 2);
    }
    Database database(file);
    const KnownAddresses known(database, 2);
    EXPECT_TRUE(known.Knows("ann", "ann 1"));
    EXPECT_TRUE(known.Knows("ann", "ann 3"));
    EXPECT_TRUE(known.Knows("other 0", "ann 1"));
}

} // namespace
} // namespace Pipstone
