#include "server/accounts/KnownAddresses.h"

#include <gtest/gtest.h>

namespace Pipstone {
namespace {

TEST(KnownAddressesTest, KeepsTheLatestAddressesOfTheAccountsSignedIntoLatest)
{
    KnownAddresses known(2, 2);
    for (const char* address : {"ann 1", "ann 2", "ann 1", "ann 3"}) {
        known.Note("ann", address);
    }
    // Signing in again from "ann 1" made "ann 2" the oldest.
    EXPECT_TRUE(known.Knows("ann", "ann 1"));
    EXPECT_FALSE(known.Knows("ann", "ann 2"));
    EXPECT_TRUE(known.Knows("ann", "ann 3"));
    EXPECT_FALSE(known.Knows("bob", "ann 1"));

    known.Note("bob", "bob 1");
    known.Note("ann", "ann 3");
    known.Note("cy", "cy 1");
    // Bob has been signed into least lately.
    EXPECT_FALSE(known.Knows("bob", "bob 1"));
    EXPECT_TRUE(known.Knows("ann", "ann 1"));
    EXPECT_TRUE(known.Knows("cy", "cy 1"));
}

} // namespace
} // namespace Pipstone
