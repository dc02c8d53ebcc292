/*
 * Checks that coins, gift receipts and unpaid prizes stay with their account when a device changes
 * accounts. Leaving an account puts its record among the held ones, and coming back takes it out
 * again and lays its pending changes over the server's balance. The helper below plays one such
 * arrival, and the tests chain several of them.
 */
#include "profile/PlayerData.h"
#include "profile/ServerProfile.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

using namespace testing;

/// What the profile does as an account's copy arrives from the server.
void Arrives(PlayerData& data, const std::string& account, int coinsOnServer)
{
    // The switch comes first, so that the server's copy is merged into the arriving account's
    // record and not into the one being left.
    data.SwitchAccount(account);
    UserInfoData copy;
    copy.Coins = coinsOnServer;
    copy.MergeInto(data);
    // The pending changes are moved onto the server's new balance before they are laid on top:
    // 1500 from the server and 200 pending give 1700.
    data.PendingData.Rebase(copy.Coins, copy.RevealUses);
    LayPendingOnTop(data);
}

TEST(AccountRecordTest, AHeldRecordAddsItsChangesToWhatItsAccountGainedMeanwhile)
{
    struct Case {
        std::string_view What;
        std::function<void(PlayerData&)> WhileAway;
        int Expected;
    };
    for (const Case& each : {
             Case{"nothing paid while it was away", [](PlayerData&) {}, 1700},
             Case{"a prize paid into its record meanwhile", [](PlayerData& data) { data.GainCoins("a", 50); }, 1750},
             Case{"a balance set whole, as a move to another server does, stands",
                  [](PlayerData& data) {
                      // Setting the balance drops both the pending 200 and the server's 1500, so
                      // 1234 and the later 6 make 1240.
                      data.Held.at(0).PendingData.SetCoins(1234);
                      data.GainCoins("a", 6);
                  },
                  1240},
         }) {
        SCOPED_TRACE(each.What);
        PlayerData data;
        Arrives(data, "a", 1000);
        data.GainCoins("a", 200);
        Arrives(data, "b", 300);
        ASSERT_THAT(data.Held, SizeIs(1));
        each.WhileAway(data);
        // Whatever is paid to `a` while it is away must leave the balance of `b` alone.
        EXPECT_EQ(data.Coins, 300);

        // Another device gave `a` 500 meanwhile, which its changes add to rather than overwrite.
        Arrives(data, "a", 1500);
        EXPECT_EQ(data.Coins, each.Expected);
        EXPECT_EQ(data.PendingData.Coins(), each.Expected);
        data = FromJson<PlayerData>(ToJson(data));
        EXPECT_EQ(data.PendingData.Coins(), each.Expected);
    }
}

TEST(AccountRecordTest, AProfileOfNoAccountYetTakesInWhatWasHeldForTheAccountThatItGoesTo)
{
    // An older save kept for no account, with a gift's receipt and a prize kept for `x`.
    auto data = FromJson<PlayerData>(R"({"Account":"","Coins":900,
        "GiftReceipts":[{"ID":"g1","Account":"x"}],
        "HeldForAccounts":[{"Account":"x","Unpaid":{"Coins":7,"RevealUses":0}}]})");
    // One record is held, although both the receipt and the unpaid coins name `x`.
    ASSERT_THAT(data.Held, SizeIs(1));
    Arrives(data, "x", 900);
    EXPECT_THAT(data.Held, IsEmpty());
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g1")));
    EXPECT_EQ(data.Unpaid->Coins, 7);

    // Going to `y` puts the record of `x` aside once more, and the return must bring back its
    // receipt and its 7 coins without doubling them.
    Arrives(data, "y", 100);
    ASSERT_THAT(data.Held, SizeIs(1));
    Arrives(data, "x", 900);
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g1")));
    EXPECT_EQ(data.Unpaid->Coins, 7);
}

} // namespace
} // namespace Pipstone
