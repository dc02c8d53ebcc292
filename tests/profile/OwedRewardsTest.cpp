/*
 * Rebuilds the save files as a killed run could leave them, and checks that the next launch brings
 * the balance to the amount owed, once. ReadSaves takes snapshots around a change, KilledMidway
 * mixes them, and RestartFrom puts a mix on disk and launches the game on it. A prize is promised
 * first and then paid to the payee that the promise returned, so a later run can settle a promise
 * that is on disk.
 */
#include "profile/rewards/OwedRewards.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/JsonValue.h"
#include "config/Hawk.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "platform/FirebaseAuth.h"
#include "profile/Player.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"

#include <filesystem>
#include <map>

namespace Pipstone {
namespace {

/// The contents of the save files, by path; a file that is missing has none.
using Saves = std::map<std::string, std::optional<std::string>>;

// A path that the snapshot does not list reads like a missing file, so snapshots with different
// paths can be compared.
std::optional<std::string> ContentOf(const Saves& saves, const std::string& path)
{
    const auto found = saves.find(path);
    return found == saves.end() ? std::nullopt : found->second;
}

class OwedRewardsTest : public StartedGameTest {
protected:
    static Saves ReadSaves()
    {
        Saves saves;
        for (const auto& entry : std::filesystem::directory_iterator(DataPath(""))) {
            if (entry.path().extension() == ".dat") {
                saves[entry.path()] = ReadWholeFile(entry.path());
            }
        }
        return saves;
    }

    /// The ways a kill can leave the files that a change saved: each of them old or new, in every combination.
    static std::vector<Saves> KilledMidway(const Saves& before, const Saves& after)
    {
        Saves old = before;
        // A file that the change created needs an entry without contents; otherwise the mix in
        // which it did not land could not remove it.
        for (const auto& [path, ignored] : after) {
            old.try_emplace(path);
        }
        std::vector<std::string> changed;
        for (const auto& [path, content] : old) {
            if (content != ContentOf(after, path)) {
                changed.push_back(path);
            }
        }
        std::vector<Saves> outcomes;
        // Each bit of landed stands for one changed file. With two files, 0 keeps both old, 1
        // renews the first, 2 the second and 3 both. Without changes, the one outcome is the old
        // state.
        for (std::size_t landed = 0; landed < (std::size_t{1} << changed.size()); ++landed) {
            Saves& outcome = outcomes.emplace_back(old);
            for (std::size_t index = 0; index < changed.size(); ++index) {
                if ((landed >> index) % 2 == 1) {
                    outcome[changed[index]] = ContentOf(after, changed[index]);
                }
            }
        }
        return outcomes;
    }

    /// Ends the run, puts the files as the kill left them, and starts again.
    void RestartFrom(const Saves& saves)
    {
        // The files are swapped between the end of one run and the launch of the next, so that the
        // new run reads them and the old one cannot write over them.
        Restart();
        for (const auto& [path, content] : saves) {
            content ? WriteFileAtomically(path, *content) : RemoveFile(path);
        }
        Launch();
    }
};

TEST_F(OwedRewardsTest, APrizeIsPaidOnceHoweverMuchOfItsPaymentAKillLetReachTheDisk)
{
    struct Case {
        std::string_view Prize;
        OwedRewards::Payee (*Promise)(int);
        void (*Pay)(int, const OwedRewards::Payee&);
        int (*Balance)();
    };
    for (const Case& each :
         {Case{"coins", &OwedRewards::PromiseCoins, &OwedRewards::PayCoins, &Player::Coins},
          Case{"reveal uses", &OwedRewards::PromiseRevealUses, &OwedRewards::PayRevealUses, &Player::RevealUses}}) {
        SCOPED_TRACE(each.Prize);
        const int balance = each.Balance();
        const OwedRewards::Payee payee = each.Promise(30);
        // Taken after the promise, so even the mix in which nothing of the payment landed holds
        // the debt, and the launch must pay the 30. Where all of it landed, the launch must add
        // nothing.
        const Saves promised = ReadSaves();
        each.Pay(30, payee);
        ASSERT_EQ(each.Balance(), balance + 30);

        for (const Saves& killed : KilledMidway(promised, ReadSaves())) {
            RestartFrom(killed);
            EXPECT_EQ(each.Balance(), balance + 30);
            // A second start shows that the first one also settled the debt on disk.
            Restart();
            Launch();
            EXPECT_EQ(each.Balance(), balance + 30);
        }
    }
}

TEST_F(OwedRewardsTest, APrizeFollowsItsAccountWhenOnlyTheNameOfWhoseCopyTheProfileIsChanges)
{
    // Promised offline, to a profile that belongs to no account yet, and paid once the first account has taken the
    // profile over; then promised to that account, and paid after the server has carried it over to another.
    TestServer server;
    const int balance = Player::Coins();
    const OwedRewards::Payee offline = OwedRewards::PromiseCoins(100);
    SignInOn(server.Url());
    OwedRewards::PayCoins(100, offline);
    EXPECT_EQ(Player::Coins(), balance + 100) << "after the first sign-in";

    // With the 100 already paid, these 40 make 140, although the profile has changed accounts
    // between promise and payment.
    const OwedRewards::Payee moving = OwedRewards::PromiseCoins(40);
    const FacebookManager::Dialog dialog = [](std::string) -> Task<std::optional<SocialCredentials>> {
        co_return SocialCredentials{.Name = "Ada", .Passphrase = "long enough"};
    };
    ASSERT_EQ(Await(Player::SignInSocially(dialog)), AuthenticationResultType::Success);
    OwedRewards::PayCoins(40, moving);
    EXPECT_EQ(Player::Coins(), balance + 140) << "after a move";

    Restart();
    Launch();
    EXPECT_EQ(Player::Coins(), balance + 140) << "paid again at the next start";
}

TEST_F(OwedRewardsTest, InvitationRewardsArePaidOnceWhicheverSaveAKillFollows)
{
    // Three friends have joined, and the home screen offers their rewards.
    Restart();
    const std::string profile = DataPath("aoaulrh.dat");
    SaveFormat::Read(profile, [&](const std::string& text) {
        Json saved = Json::parse(text);
        saved["PendingRewards"] = Json::parse("[{},{},{}]");
        SaveFormat::Write(profile, saved.dump(), PlainTwin::No);
    });
    // Begins with the files before the launch and grows by one snapshot for each save, so
    // neighbours differ by what was written in between.
    std::vector<Saves> landed{ReadSaves()};
    Subscription recorder = SaveFormat::Landed().Subscribe([&](const std::string&) { landed.push_back(ReadSaves()); });
    Launch();
    ASSERT_TRUE(Reaches(ScreenID::InviteReward));
    Step(3s);
    // Stops the recording before the restarts below, whose own saves would otherwise lengthen the
    // list while the loop walks it.
    recorder.Reset();
    const int paid = Hawk::StartingCoins() + 1500;
    ASSERT_EQ(Player::Coins(), paid);

    for (std::size_t index = 1; index < landed.size(); ++index) {
        for (const Saves& killed : KilledMidway(landed[index - 1], landed[index])) {
            RestartFrom(killed);
            Step(5s);
            EXPECT_EQ(Player::Coins(), paid) << "killed after save " << index;
            EXPECT_THAT(Player::PendingRewards(), testing::IsEmpty());
        }
    }
}

TEST_F(OwedRewardsTest, WhatAnOlderGameLeftUnpaidInTheSettingsIsPaidOnce)
{
    Restart();
    // With the save files gone, the settings alone hold the debt: 40 on top of the starting coins,
    // and 3 reveal uses on top of none.
    for (const auto& [path, ignored] : ReadSaves()) {
        RemoveFile(path);
    }
    SwitchTutorialOff();
    Hawk::UnpaidRewardCoins() = 40;
    Hawk::UnpaidRevealUses() = 3;
    Hawk::Save();
    Launch();
    const std::pair paid{Player::Coins(), Player::RevealUses()};
    EXPECT_EQ(paid, std::pair(Hawk::StartingCoins() + 40, 3));

    Restart();
    Launch();
    EXPECT_EQ(std::pair(Player::Coins(), Player::RevealUses()), paid);
}

} // namespace
} // namespace Pipstone
