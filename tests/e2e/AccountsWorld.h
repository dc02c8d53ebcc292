#pragma once

// A seeded world of one player who moves between the device's account and two social accounts while gifts and
// invitation rewards arrive, matches are played for coins (in some of which the server ends the social account's
// session), daily gifts are taken while the device's copy is slow to come, the game is killed and restarted, its save
// is put back as an older game wrote it, and the proxy loses or holds chosen answers: among them a slow answer about a
// move, and an upload that waits in the network past the game's limit while the player signs in. The second social
// account is met only once coins have moved, so that it takes the device's profile over. Whatever happens, every coin
// ends up on the account that it was given to. For a longer run:
// PIPSTONE_WORLD_SEED=7 PIPSTONE_WORLD_STEPS=400 ./test.sh -R 'AccountsWorld.*Asked'.

#include "base/Files.h"
#include "base/JsonValue.h"
#include "base/Text.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "support/DrivenGame.h"
#include "support/Environment.h"
#include "support/FlakyProxy.h"
#include "support/ServerFile.h"
#include "support/TestServer.h"
#include "support/WirePeer.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <random>
#include <span>

// In an unnamed namespace, as each file of its tests plays a world of its own.
namespace Pipstone {
namespace {

constexpr int StartingCoins = 1000;
constexpr int InvitationReward = 500;
/// What a random match costs. A victory pays twice that.
constexpr int MatchCost = 100;
/// How long the server's tokens last, short enough that a match for coins outlasts one: the game renews a token a
/// minute before it ends.
constexpr int TokenSeconds = 90;

enum class Account { Device, Ann, Bob };
constexpr std::array Accounts = {Account::Device, Account::Ann, Account::Bob};

std::string_view NameOf(Account account)
{
    return std::array{"the device's account", "Ann", "Bob"}[static_cast<int>(account)];
}

/// What the server keeps, read from its file as an operator would.
class ServerRecords {
public:
    explicit ServerRecords(const TestServer& server) : m_File(server.DataFolder()) {}

    std::string AccountWithLogin(std::string_view login)
    {
        return m_File.Text("SELECT id FROM accounts WHERE login = ?", {login});
    }

    std::string OnlyDeviceAccount()
    {
        const std::vector<std::string> ids = m_File.Column("SELECT id FROM accounts WHERE login LIKE 'email-sha256:%'");
        return ids.size() == 1 ? ids[0] : "";
    }

    /// The coins of the account's copy, or nothing without one.
    std::optional<int> Coins(std::string_view account)
    {
        const std::vector<std::string> profile =
            m_File.Column("SELECT profile FROM profiles WHERE account = ?", {account});
        return profile.empty() ? std::nullopt : std::optional(ParseJson(profile[0]).value().at("Coins").get<int>());
    }

    /// The account that an invitation code rewards, empty for a code that the server does not know.
    std::string Inviter(std::string_view code)
    {
        const std::vector<std::string> accounts =
            m_File.Column("SELECT account FROM invitations WHERE code = ?", {code});
        return accounts.empty() ? "" : accounts[0];
    }

    /// The handout that the account was given last.
    std::string NewestHandout(std::string_view account)
    {
        return m_File.Text("SELECT id FROM handouts WHERE account = ? ORDER BY rowid DESC LIMIT 1", {account});
    }

    /// What waits to be handed out, to that account or to anyone.
    std::int64_t Handouts(std::string_view account = {})
    {
        return account.empty() ? m_File.Integer("SELECT count(*) FROM handouts")
                               : m_File.Integer("SELECT count(*) FROM handouts WHERE account = ?", {account});
    }

private:
    ServerFile m_File;
};

/// An answer that the proxy loses or holds once, when it comes.
struct Mischief {
    FlakyProxy::Cut Cut;
    std::string_view Containing;
    std::string_view Name;
};

constexpr std::array Mischiefs = {
    Mischief{FlakyProxy::Cut::BeforeGame, "givecoins", "the gifts"},
    Mischief{FlakyProxy::Cut::BeforeGame, R"("List":[{"ID")", "the rewards"},
    Mischief{FlakyProxy::Cut::AnswerTo, "received=", "a collection's answer"},
    Mischief{FlakyProxy::Cut::BeforeServer, "reportData", "an upload"},
    Mischief{FlakyProxy::Cut::AnswerTo, "reportData", "an upload's answer"},
};

/// Only answers are held: a request that waits before the server is one that the game has not sent yet.
constexpr std::array Holds = {
    Mischiefs[0],
    Mischiefs[1],
    Mischiefs[2],
    Mischiefs[4],
    Mischief{FlakyProxy::Cut::AnswerTo, "getUserInfo", "the account's copy"},
    Mischief{FlakyProxy::Cut::AnswerTo, "getMigrationStatus", "the answer about a move"},
};

/// What an account is owed at the end beyond its starting coins. The device's account may also keep some of what it
/// had when another account took its profile over, by how much of it had gone up by then.
struct Owed {
    int Given = 0;
    int LeastKept = 0;
    int MostKept = 0;
    /// The least and the most that `Given` has been, for what went up of it.
    int LeastGiven = 0;
    int MostGiven = 0;
};

/// What a profile was saved with before it named the account whose copy it is. Its receipts already named theirs.
constexpr std::array OlderSaveKeys = {"Name",
                                      "Country",
                                      "Coins",
                                      "PortraitID",
                                      "HasChangedName",
                                      "BoneTheme",
                                      "BackgroundTheme",
                                      "RevealUses",
                                      "TourneyHearts",
                                      "Experience",
                                      "GlobalStats",
                                      "DrawStats",
                                      "BlockStats",
                                      "FivesStats",
                                      "UnlockedBones",
                                      "UnlockedBackgrounds",
                                      "UnlockedPortraits",
                                      "PendingData",
                                      "UnconfirmedUpload",
                                      "PendingRewards",
                                      "RewardReceipts",
                                      "GiftReceipts",
                                      "Achievements",
                                      "Unpaid"};

/// A seeded world: `Play` takes random steps from the table, `Settle` lets the game finish what it has begun on every
/// account, and the check compares the server's copies with what was given. The steps can also be taken by name.
class AccountsWorld : public testing::Test {
public:
    /// Whether the social account's session outlives an update. One that the server no longer takes leaves the
    /// device's account signed in.
    enum class Session { Kept, Refused };

protected:
    using Step = std::string (AccountsWorld::*)();
    struct Action {
        int Weight;
        Step Take;
    };

    explicit AccountsWorld(std::uint32_t seed) : m_Seed(seed), m_Dice(seed)
    {
        // A new player's random matches are short ones against the opponent that the lobby seats at once.
        m_Server.ServeQuietHome(fmt::format(R"("MatchConfig": {{"_Version": 1, "MatchCost": {}, "AIBlockScore": 10,
            "IntroMatch": {{"Count": 100000, "LobbyTimeoutSec": 1}}}})",
                                            MatchCost));
    }

    int Below(int bound) { return static_cast<int>(m_Dice() % bound); }
    Seconds Moment() { return Seconds(0.5 * (1 + Below(8))); }

    /// Meets Ann once, so that she takes over the device's profile while it holds the starting coins alone, and learns
    /// each account's invitation code. Bob is met later, by the world.
    void Begin()
    {
        // The game's stepped clock does not wait for what the proxy holds, and waits as long as ever for the rest, as
        // for a sign-in that hashes slowly on a busy machine.
        m_Game.emplace(std::vector<std::string>{"--server", m_Proxy.Url(), "--seed", std::to_string(m_Seed),
                                                "--held-on-purpose", m_Proxy.HeldFile()});
        ASSERT_TRUE(m_Game->Reaches("Main"));
        m_Game->Step(3s);
        m_Ids[0] = ServerRecords(m_Server).OnlyDeviceAccount();
        ASSERT_FALSE(m_Ids[0].empty());
        ASSERT_NO_FATAL_FAILURE(SignIn(Account::Ann));
        ASSERT_EQ(m_SignedIn, Account::Ann) << "The first sign-in failed";
        SignOut();
    }

    void Play(int steps)
    {
        const std::array<Action, 17> table = {{{5, &AccountsWorld::Gift},
                                               {2, &AccountsWorld::Invite},
                                               {4, &AccountsWorld::Wait},
                                               {3, &AccountsWorld::SwitchAccount},
                                               {2, &AccountsWorld::KillAndRestart},
                                               {1, &AccountsWorld::QuitAndRestart},
                                               {3, &AccountsWorld::LoseAnAnswer},
                                               {1, &AccountsWorld::ServerDown},
                                               {1, &AccountsWorld::NetworkDown},
                                               {1, &AccountsWorld::PlayAMatch},
                                               {2, &AccountsWorld::GiftWhileSigningIn},
                                               {2, &AccountsWorld::SignInDuringAnUpload},
                                               {2, &AccountsWorld::HoldAnAnswer},
                                               {1, &AccountsWorld::StartFromAnOlderSave},
                                               {1, &AccountsWorld::EndTheSessionInAMatch},
                                               {1, &AccountsWorld::TakeTheDailyGiftWhileTheCopyIsSlow},
                                               {2, &AccountsWorld::LoseAConfirmationsAnswerAcrossSignIns}}};
        int total = 0;
        for (const Action& action : table) {
            total += action.Weight;
        }
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            int roll = Below(total);
            const Action* chosen = table.data();
            for (; roll >= chosen->Weight; ++chosen) {
                roll -= chosen->Weight;
            }
            Take(chosen->Take, step);
        }
    }

    /// One step, with what it did in the log.
    void Take(Step step, int number)
    {
        SCOPED_TRACE(fmt::format("seed {}, step {}, after {}", m_Seed, number, Latest()));
        Guarded([&] {
            m_Log.push_back((this->*step)());
            m_Game->Step(Moment());
        });
    }

    /// Visits every account with the proxy behaving, the device's own last, until each has taken what waits for it
    /// and its copy on the server holds what the game shows.
    void Settle()
    {
        m_Proxy.CutNext(FlakyProxy::Cut::None);
        m_Proxy.HoldNext(FlakyProxy::Cut::None);
        m_Proxy.Release(m_Proxy.Held());
        // Invitation rewards come with a sign-in, so the account that is signed in now signs in once more.
        QuitAndRestart();
        for (const Account account : {Account::Ann, Account::Bob, Account::Device}) {
            SCOPED_TRACE(fmt::format("settling {}", NameOf(account)));
            if (!IsMet(account)) {
                continue;
            }
            if (m_SignedIn != account && m_SignedIn != Account::Device) {
                ASSERT_NO_FATAL_FAILURE(SignOut());
            }
            if (m_SignedIn != account) {
                ASSERT_NO_FATAL_FAILURE(SignIn(account));
                ASSERT_EQ(m_SignedIn, account) << "Cannot sign in to settle";
            }
            EXPECT_TRUE(HasSettled(account)) << NameOf(account) << " did not settle in ten minutes";
        }
    }

    void ExpectEveryCoinWhereItWasGiven()
    {
        ServerRecords server(m_Server);
        for (const Account account : Accounts) {
            if (!IsMet(account)) {
                continue;
            }
            const Owed& owed = m_Owed[static_cast<int>(account)];
            const int least = StartingCoins + owed.Given + owed.LeastKept;
            const int most = StartingCoins + owed.Given + owed.MostKept;
            const int coins = server.Coins(IdOf(account)).value_or(-1);
            if (least == most) {
                EXPECT_EQ(coins, least) << "on " << NameOf(account);
            } else {
                EXPECT_THAT(coins, testing::AllOf(testing::Ge(least), testing::Le(most))) << "on " << NameOf(account);
            }
        }
        EXPECT_EQ(server.Handouts(), 0) << "The server still keeps handouts";
    }

    // The steps. Each says what it did.

    std::string Gift() { return GiftTo(MetAccount()); }

    std::string GiftTo(Account account, int coins = 0)
    {
        coins = coins > 0 ? coins : 1 + Below(999);
        EXPECT_TRUE(m_Server.GiveCoins(IdOf(account), coins));
        Credit(account, coins);
        return fmt::format("gift {} to {}", coins, NameOf(account));
    }

    std::string Invite() { return InviteFriendOf(MetAccount()); }

    std::string InviteFriendOf(Account account)
    {
        const std::string& code = m_Codes[static_cast<int>(account)];
        if (code.empty()) {
            return fmt::format("{} has no code yet", NameOf(account));
        }
        EXPECT_EQ(ServerRecords(m_Server).Inviter(code), IdOf(account))
            << "The code of " << NameOf(account) << " rewards another account";
        EXPECT_EQ(WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + code), "ok");
        Credit(account, InvitationReward);
        return fmt::format("a friend of {} joins", NameOf(account));
    }

    std::string Wait()
    {
        const Seconds span(5 * (1 + Below(16)));
        m_Game->Step(span / 2);
        // Whatever the proxy holds comes late, but it comes.
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Step(span / 2);
        return fmt::format("wait {} s", span.count());
    }

    std::string SwitchAccount()
    {
        if (m_SignedIn != Account::Device) {
            const Account left = m_SignedIn;
            SignOut();
            return fmt::format("sign out of {}", NameOf(left));
        }
        return SignInTo(Below(2) == 0 ? Account::Ann : Account::Bob);
    }

    std::string SignInTo(Account account, const std::function<void()>& whileTheDialogIsOpen = {})
    {
        const bool isNew = !IsMet(account);
        SignIn(account, whileTheDialogIsOpen);
        return fmt::format("sign in to {}{}{}", isNew ? "the new " : "", NameOf(account),
                           m_SignedIn == account ? "" : ", refused");
    }

    std::string KillAndRestart()
    {
        m_Game->Kill();
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Start();
        ToHome();
        return "kill";
    }

    std::string QuitAndRestart()
    {
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Quit();
        m_Game->Start();
        ToHome();
        return "quit";
    }

    std::string LoseAnAnswer() { return LoseOnce(Mischiefs[Below(static_cast<int>(Mischiefs.size()))]); }

    /// The network sends a request again in place of one whose connection closed before its answer, so that one goes
    /// too.
    std::string LoseOnce(const Mischief& mischief)
    {
        m_Proxy.CutNext(mischief.Cut, std::string(mischief.Containing), 2);
        return fmt::format("lose {}", mischief.Name);
    }

    /// A gift to the account signed in is kept, and its confirmation reaches the server while the answer is lost. Then
    /// the player signs in to another account and back.
    std::string LoseAConfirmationsAnswerAcrossSignIns()
    {
        const Account other = m_SignedIn != Account::Device ? Account::Device
                              : Below(2) == 0               ? Account::Ann
                                                            : Account::Bob;
        return LoseAConfirmationsAnswerAcrossSignIns(other);
    }

    std::string LoseAConfirmationsAnswerAcrossSignIns(Account other)
    {
        const Account account = m_SignedIn;
        const std::string gift = GiftTo(account);
        // Only the calls that confirm it name it.
        m_Proxy.CutNext(FlakyProxy::Cut::AnswerTo, ServerRecords(m_Server).NewestHandout(IdOf(account)), 2);
        if (!AwaitPaid()) {
            m_Proxy.CutNext(FlakyProxy::Cut::None);
            return gift + ", not collected";
        }
        m_Proxy.CutNext(FlakyProxy::Cut::None);
        const auto switchTo = [this](Account to) {
            if (m_SignedIn == Account::Device) {
                return SignInTo(to);
            }
            const Account left = m_SignedIn;
            SignOut();
            return fmt::format("sign out of {}", NameOf(left));
        };
        const std::string there = switchTo(other);
        const std::string back = m_SignedIn == account ? std::string("stay") : switchTo(account);
        return fmt::format("{}, its confirmation's answer lost, {}, {}", gift, there, back);
    }

    /// The answer comes when the player next signs in, or after a while.
    std::string HoldAnAnswer() { return HoldOnce(Holds[Below(static_cast<int>(Holds.size()))]); }

    std::string HoldOnce(const Mischief& mischief)
    {
        m_Proxy.HoldNext(mischief.Cut, std::string(mischief.Containing));
        return fmt::format("hold {}", mischief.Name);
    }

    std::string ServerDown()
    {
        const Seconds span(5 * (1 + Below(12)));
        m_Server.Kill();
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Step(span);
        m_Server.Start();
        return fmt::format("server down {} s", span.count());
    }

    std::string NetworkDown()
    {
        const Seconds span(5 * (1 + Below(12)));
        m_Game->Do("net off");
        m_Game->Step(span);
        m_Game->Do("net on");
        return fmt::format("network down {} s", span.count());
    }

    std::string PlayAMatch() { return PlayAMatch(Session::Kept); }

    /// A match for coins in which the server refuses to renew the social account's token, which the game finds out at
    /// its next request, as after a round: the device's account signs in meanwhile.
    std::string EndTheSessionInAMatch()
    {
        return m_SignedIn == Account::Device ? SwitchAccount() : PlayAMatch(Session::Refused);
    }

    /// A random match for coins, which the signed-in account pays for and wins or loses. Its prize is that account's,
    /// whoever is signed in when it ends.
    std::string PlayAMatch(Session session)
    {
        ToHome();
        if (m_Game->State().Coins() < MatchCost) {
            return "no coins for a match";
        }
        const Account staker = m_SignedIn;
        const bool isEnding = session == Session::Refused && staker != Account::Device;
        const int spoiled = m_Proxy.SpoilCount();
        bool isArmed = false;
        m_Game->Tap("OnlineButton");
        m_Game->Tap("BlockButton");
        DrivenState state = m_Game->State();
        for (Seconds played{}; played < 30min && !state.Screen.ends_with("GameResults"); played += 0.5s) {
            state = m_Game->PlayAMoment();
            // Only once the stake has gone: a session that ends in the lobby ends before the match, whose stake and
            // prize are then the device's account's.
            if (isEnding && !isArmed && state.Screen == "Game") {
                m_Proxy.SpoilNext("refresh_token=");
                isArmed = true;
            }
            Acknowledge(state);
        }
        if (state.Screen != "BetGameResults") {
            ADD_FAILURE() << "The match did not end with its stake, " << Describe(state);
            return "a match that did not end";
        }
        const bool isWon = state.ShowsText("Victory!");
        Credit(staker, isWon ? MatchCost : -MatchCost);
        ToHome();
        std::string ended;
        if (isEnding) {
            m_Proxy.SpoilNext({});
            const bool isRefused = m_Proxy.SpoilCount() > spoiled;
            if (isRefused && SocialButton() != "Sign out") {
                m_SignedIn = Account::Device;
            }
            ToHome();
            ended = isRefused ? ", the server ending the session" : ", no token renewed meanwhile";
        }
        return fmt::format("{} {} a match{}", NameOf(staker), isWon ? "wins" : "loses", ended);
    }

    /// The social account signs out while the device's copy is slow to come, so that the profile is still the social
    /// account's copy when the player takes the daily gift. The copy arrives while the gift's screen is open, and the
    /// player watches the screen's ad for its bonus before claiming, when there is an ad to watch.
    std::string TakeTheDailyGiftWhileTheCopyIsSlow()
    {
        if (m_SignedIn == Account::Device) {
            return SwitchAccount();
        }
        const Account owner = m_SignedIn;
        // The gift comes back a day after it was taken.
        m_Game->Do("skip 86400");
        ToHome();
        m_Proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "getUserInfo");
        TapSocialButton();
        if (HasFatalFailure()) {
            return "no social button";
        }
        m_SignedIn = Account::Device;
        for (Seconds waited{}; waited < 30s && m_Proxy.Held() == 0; waited += 0.5s) {
            Acknowledge(m_Game->State());
            m_Game->Step(0.5s);
        }
        const bool isSlow = m_Proxy.Held() > 0;
        m_Proxy.HoldNext(FlakyProxy::Cut::None);
        std::string taken = "no daily gift";
        for (Seconds waited{}; waited < 10s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            if (state.Screen == "CoinReward") {
                taken = TakeAGiftWithItsAdBonus(owner);
                break;
            }
            if (state.Screen == "Main" && TakesInput(state, "GiftButton")) {
                m_Game->Tap("GiftButton");
            } else if (!Acknowledge(state) && state.Screen == "User") {
                m_Game->Do("back");
            }
            m_Game->Step(0.5s);
        }
        m_Proxy.Release(m_Proxy.Held());
        ToHome();
        if (m_Codes[0].empty()) {
            m_Codes[0] = InvitationCode(Account::Device);
        }
        return fmt::format("sign out of {}{}, {}", NameOf(owner), isSlow ? " with the copy slow" : "", taken);
    }

    /// On the coin screen that has opened for the account: the slow copy arrives, the player watches the ad and
    /// claims.
    std::string TakeAGiftWithItsAdBonus(Account owner)
    {
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Step(1s);
        const auto shown = [this] {
            const std::string text = m_Game->State().TextOf("RewardLabel");
            return text.starts_with('+') ? ParseNumber(text.substr(1)).value_or(0) : 0;
        };
        const int gift = shown();
        bool isWatched = false;
        if (TakesInput(m_Game->State(), "AdButton")) {
            m_Game->Tap("AdButton");
            for (Seconds waited{}; waited < 30s && !isWatched; waited += 0.5s) {
                if (TakesInput(m_Game->State(), "AdCloseButton")) {
                    m_Game->Tap("AdCloseButton");
                    isWatched = true;
                }
                m_Game->Step(0.5s);
            }
            m_Game->Step(1s);
        }
        const int coins = shown();
        EXPECT_GT(gift, 0) << "A coin screen that shows no coins, " << Describe(m_Game->State());
        if (TakesInput(m_Game->State(), "ClaimButton")) {
            m_Game->Tap("ClaimButton");
        }
        for (Seconds waited{}; waited < 10s && m_Game->State().Screen == "CoinReward"; waited += 0.5s) {
            m_Game->Step(0.5s);
        }
        Credit(owner, coins);
        return isWatched ? fmt::format("takes the gift of {} and an ad's {} for {}", gift, coins - gift, NameOf(owner))
                         : fmt::format("takes the gift of {} for {}, with no ad to watch", coins, NameOf(owner));
    }

    /// On the device's account, a gift arrives and is paid while the player has the sign-in dialog open, and the
    /// sign-in follows soon after. Now and then the answer about the move takes several seconds, while the upload
    /// that the gift has scheduled comes due.
    std::string GiftWhileSigningIn()
    {
        if (m_SignedIn != Account::Device) {
            return SwitchAccount();
        }
        const Account account = Below(2) == 0 ? Account::Ann : Account::Bob;
        std::string slow;
        if (Below(2) == 0) {
            m_SlowAnswer = Seconds(4 + Below(5));
            m_Proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "getMigrationStatus");
            slow = fmt::format(", the move answered after {} s", m_SlowAnswer->count());
        }
        std::string gift;
        const std::string signIn = SignInTo(account, [&] {
            gift = GiftTo(Account::Device);
            AwaitPaid("SocialLogin");
            m_Game->Step(Moment());
        });
        return (gift.empty() ? signIn : signIn + " while " + gift + " is paid") + slow;
    }

    /// On the device's account, a paid gift goes up, and the player signs in while its answer, or the upload itself,
    /// is held.
    std::string SignInDuringAnUpload()
    {
        if (m_SignedIn != Account::Device) {
            return SwitchAccount();
        }
        const Account account = Below(2) == 0 ? Account::Ann : Account::Bob;
        return Below(2) == 0 ? SignInWhileAnUploadWaitsInTheNetwork(account) : SignInDuringAnUploadTo(account);
    }

    std::string SignInDuringAnUploadTo(Account account)
    {
        m_Proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "reportData");
        const std::string gift = GiftTo(Account::Device);
        for (Seconds waited{}; waited < 90s && m_Proxy.Held() == 0; waited += 1s) {
            ToHome();
            m_Game->Step(1s);
        }
        if (m_Proxy.Held() == 0) {
            m_Proxy.HoldNext(FlakyProxy::Cut::None);
            return gift + ", and no upload came";
        }
        return gift + ", " + SignInTo(account) + " while its upload waits";
    }

    /// With the sign-in dialog open, a gift is paid and its upload waits in the network until the game has given it
    /// up and the player has signed in. The server then counts it for the device's account, which it was sent for.
    std::string SignInWhileAnUploadWaitsInTheNetwork(Account account)
    {
        const bool isNew = !IsMet(account);
        const int coins = 1 + Below(999);
        std::string gift;
        int unsent = 0;
        bool isHeld = false;
        m_KeepsHeld = true;
        const std::string signIn = SignInTo(account, [&] {
            m_Proxy.HoldNext(FlakyProxy::Cut::BeforeServer, "reportData");
            gift = GiftTo(Account::Device, coins);
            unsent = m_Owed[0].Given - m_Owed[0].LeastGiven;
            AwaitPaid("SocialLogin");
            for (Seconds waited{}; waited < 30s && m_Proxy.Held() == 0; waited += 0.5s) {
                m_Game->Step(0.5s);
            }
            // An upload that comes only later is not the one that this is about.
            isHeld = m_Proxy.Held() > 0;
            m_Proxy.HoldNext(FlakyProxy::Cut::None);
            m_Game->Step(11s);
        });
        m_KeepsHeld = false;
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Step(Moment());
        if (isHeld && isNew && m_SignedIn == account) {
            // The new account was made from the device's before the upload arrived, and all that it carried is the
            // device's: the gift surely, and whatever else had not gone up.
            Owed& device = m_Owed[0];
            Owed& social = m_Owed[static_cast<int>(account)];
            social.Given -= unsent;
            social.MostKept += unsent - coins;
            device.LeastKept = std::min(device.LeastKept + coins, device.MostKept);
        }
        return fmt::format("{} while {} is paid and its upload waits in the network{}", signIn, gift,
                           isHeld ? " past the game's limit" : ", which never came");
    }

    /// The game is updated from a build that kept one set of pending changes and owed coins, with no word of whose
    /// they are: they were always those of the account signed in. Its first start finds the server down now and then.
    /// An older build held nothing for other accounts, and no balances but those of the account signed in, so the
    /// world takes this step only where nothing is held and the profile is the copy of the account signed in.
    std::string StartFromAnOlderSave()
    {
        // A session is refused only by a server that is up, so a refused one goes with a start that finds it up.
        if (m_SignedIn != Account::Device && Below(3) == 0) {
            return StartFromAnOlderSave(0s, Session::Refused);
        }
        return StartFromAnOlderSave(Below(2) == 0 ? 0s : Seconds(5 * (1 + Below(12))));
    }

    std::string StartFromAnOlderSave(Seconds down, Session session = Session::Kept)
    {
        const bool isDown = down > 0s;
        m_Proxy.Release(m_Proxy.Held());
        m_Game->Quit();
        const std::string save = m_Game->DataFolder() + "/aoaulrh.dat";
        std::optional<Json> profile;
        SaveFormat::Read(save, [&](const std::string& text) { profile = ParseJson(text); });
        const std::string accountFile = m_Game->DataFolder() + "/account.json";
        Json account = ParseJson(ReadWholeFile(accountFile).value_or("{}")).value_or(Json::object());
        const std::string signedIn = account.value("User", Json::object()).value("UserId", "");
        // Signed in again before that account's copy came, the profile is still the one that was left.
        const bool isOlder = profile && profile->value("HeldForAccounts", Json::array()).empty() && !signedIn.empty() &&
                             profile->value("Account", "") == signedIn;
        if (isOlder) {
            Json older = Json::object();
            for (const char* key : OlderSaveKeys) {
                if (profile->contains(key)) {
                    older[key] = (*profile)[key];
                }
            }
            SaveFormat::Write(save, JsonText(older), PlainTwin::No);
        }
        if (session == Session::Refused) {
            account["User"]["RefreshToken"] = "no longer taken";
            WriteFileAtomically(accountFile, JsonText(account));
            m_SignedIn = Account::Device;
        }
        if (isDown) {
            m_Server.Kill();
        }
        m_Game->Start();
        ToHome();
        if (isDown) {
            m_Game->Step(down);
            m_Server.Start();
        }
        return fmt::format("{}start{}{}", isOlder ? "an older save, " : "",
                           isDown ? fmt::format(" with the server down {} s", down.count()) : "",
                           session == Session::Refused ? ", the social session refused" : "");
    }

    // What a player does on the screens.

    static bool TakesInput(const DrivenState& state, std::string_view name)
    {
        const VisibleObject* object = state.Find(name);
        return object && object->TakesInput;
    }

    /// Answers a message box, and closes a reward screen that has paid. False when there is neither.
    bool Acknowledge(const DrivenState& state)
    {
        if (state.HasPanel("Message")) {
            // Until its buttons take input, the box is still opening. A match's results ask only whether to play again,
            // which the player declines: a rematch would stake coins that the world does not follow.
            const bool isResults = state.Screen.ends_with("GameResults");
            for (const char* button :
                 isResults ? std::array{"CancelButton", "OkButton"} : std::array{"OkButton", "CancelButton"}) {
                if (TakesInput(state, button)) {
                    m_Game->Tap(button);
                    break;
                }
            }
        } else if (state.Screen == "InviteReward" && TakesInput(state, "CloseButton")) {
            m_Game->Tap("CloseButton");
        } else {
            return false;
        }
        return true;
    }

    /// Goes back to the home screen as a player does. A player waits for the screens that close by themselves, or once
    /// they have paid.
    void ToHome()
    {
        static constexpr std::array<std::string_view, 4> Waits = {"", "Main", "CoinReward", "InviteReward"};
        for (Seconds waited{}; waited < 60s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            if (state.Screen == "Main" && !state.HasPanel("Loading") && !state.HasPanel("Message")) {
                return;
            }
            if (!Acknowledge(state) && !state.HasPanel("Loading") && !std::ranges::count(Waits, state.Screen)) {
                m_Game->Do("back");
            }
            m_Game->Step(0.5s);
        }
        ADD_FAILURE() << "The home screen cannot be reached, " << Describe(m_Game->State());
    }

    /// Taps the profile screen's social button once the screens that open over it have gone. Fails when the button
    /// does not read as the world believes.
    void TapSocialButton()
    {
        const std::string text = SocialButton();
        ASSERT_EQ(text, m_SignedIn == Account::Device ? "Sign in" : "Sign out")
            << "Signed in to another account than " << NameOf(m_SignedIn);
        m_Game->Tap("FacebookButton");
    }

    /// Opens the profile screen and reads its social button, which says whether a social account is signed in.
    std::string SocialButton()
    {
        ToHome();
        m_Game->Tap("ProfileButton");
        for (Seconds waited{}; waited < 60s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            if (state.Screen == "User" && TakesInput(state, "FacebookButton")) {
                return state.TextOf("FacebookButton");
            }
            if (!Acknowledge(state) && state.Screen == "Main" && TakesInput(state, "ProfileButton")) {
                m_Game->Tap("ProfileButton");
            }
            m_Game->Step(0.5s);
        }
        ADD_FAILURE() << "The social button cannot be reached, " << Describe(m_Game->State());
        return "";
    }

    /// Waits for the sign-in dialog to be on top, as a reward screen may open over it. False when the game has shown
    /// a message instead, as it does when what it holds cannot be uploaded first.
    bool AwaitSignInDialog()
    {
        for (Seconds waited{}; waited < 30s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            if (state.HasPanel("Message")) {
                return false;
            }
            if (state.Screen == "SocialLogin" && TakesInput(state, "SignInButton")) {
                return true;
            }
            Acknowledge(state);
            m_Game->Step(0.5s);
        }
        ADD_FAILURE() << "No sign-in dialog, " << Describe(m_Game->State());
        return false;
    }

    /// `whileTheDialogIsOpen` runs once the sign-in dialog is on top, before the player fills it in. Whatever the
    /// proxy holds comes back one answer at a time while the login goes on.
    void SignIn(Account account, const std::function<void()>& whileTheDialogIsOpen = {})
    {
        ASSERT_NO_FATAL_FAILURE(TapSocialButton());
        if (whileTheDialogIsOpen && AwaitSignInDialog()) {
            whileTheDialogIsOpen();
        }
        for (const auto& [field, text] : {std::pair{"LoginName", std::string(NameOf(account))},
                                          std::pair{"Passphrase", std::string("a long passphrase")}}) {
            if (!AwaitSignInDialog()) {
                ToHome();
                return;
            }
            m_Game->Do(fmt::format("tap {}", field));
            m_Game->Do("type " + text);
        }
        ASSERT_TRUE(AwaitSignInDialog());
        m_Game->Tap("SignInButton");
        m_SignedIn = account;
        // A slow answer is one that the login waits for.
        for (Seconds waited{}; m_SlowAnswer && m_Proxy.Held() == 0 && waited < 5s; waited += 0.5s) {
            m_Game->Step(0.5s);
        }
        while (m_Proxy.Held() > 0 && !m_KeepsHeld) {
            m_Game->Step(std::exchange(m_SlowAnswer, std::nullopt).value_or(Moment()));
            m_Proxy.Release();
        }
        m_SlowAnswer.reset();
        // The profile screen closes itself once the login has ended, and a login that did not go through leaves the
        // device's account signed in.
        m_Game->Step(3s);
        if (SocialButton() != "Sign out") {
            m_SignedIn = Account::Device;
        }
        ToHome();
        if (m_SignedIn == account && !IsMet(account)) {
            Meet(account);
        }
    }

    /// The first sign-in to a social account takes over the device's profile on the server, with what waits there
    /// for the device's account and its invitation code, and the game carries over what it has not sent. What the
    /// device's account keeps of it is as much as had gone up by then.
    void Meet(Account account)
    {
        m_Ids[static_cast<int>(account)] =
            ServerRecords(m_Server).AccountWithLogin("social:" + ToLower(NameOf(account)));
        ASSERT_FALSE(IdOf(account).empty()) << NameOf(account) << " was never signed in";
        Owed& device = m_Owed[0];
        m_Owed[static_cast<int>(account)] = {.Given = device.Given + device.LeastKept,
                                             .MostKept = device.MostKept - device.LeastKept};
        device = {.LeastKept = device.LeastGiven + device.LeastKept, .MostKept = device.MostGiven + device.MostKept};
        m_Codes[static_cast<int>(account)] = InvitationCode(account);
        m_Codes[0].clear();
    }

    /// The device's account signs in by itself once the social one has gone.
    void SignOut()
    {
        ASSERT_NO_FATAL_FAILURE(TapSocialButton());
        m_SignedIn = Account::Device;
        ToHome();
        if (m_Codes[0].empty()) {
            m_Codes[0] = InvitationCode(Account::Device);
        }
    }

    /// Waits until a reward screen has opened and gone, and that screen is on top again. False when none has come in
    /// the time in which the gifts are collected once at least, as when the proxy holds them.
    bool AwaitPaid(std::string_view screen = "Main")
    {
        bool isPaid = false;
        for (Seconds waited{}; waited < 90s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            isPaid = isPaid || state.Screen == "CoinReward";
            if (isPaid && state.Screen == screen) {
                return true;
            }
            m_Game->Step(0.5s);
        }
        return false;
    }

    /// Waits until the proxy holds an answer.
    void AwaitHeld()
    {
        for (Seconds waited{}; waited < 90s && m_Proxy.Held() == 0; waited += 0.5s) {
            m_Game->Step(0.5s);
        }
        ASSERT_GT(m_Proxy.Held(), 0) << "Nothing came to hold";
    }

    void Record(std::string what) { m_Log.push_back(std::move(what)); }

    /// The code that the account's invitation link carries. A share that fails, as while the account is still
    /// signing in, says so and copies nothing: the player shares again until the link is the account's own.
    std::string InvitationCode(Account account)
    {
        std::string code;
        for (Seconds waited{}; waited < 60s; waited += 2s) {
            ToHome();
            m_Game->Do("open InviteFriend");
            m_Game->Step(0.5s);
            m_Game->Tap("ShareButton");
            m_Game->Step(1s);
            const std::string shared = m_Game->Clipboard();
            const std::size_t path = shared.find("/l/");
            if (path != std::string::npos) {
                const std::string link =
                    WireClient(m_Server.Port())
                        .Request("GET " + shared.substr(path, shared.find_first_of(" \n", path) - path))
                        .Body;
                code = link.substr(link.find("invite=") + std::strlen("invite="));
            }
            ToHome();
            if (!code.empty() && ServerRecords(m_Server).Inviter(code) == IdOf(account)) {
                return code;
            }
            m_Game->Step(0.5s);
        }
        ADD_FAILURE() << "No link of " << NameOf(account) << " was shared";
        return "";
    }

    /// Lets the clock run until, twice in a row, nothing waits on the server for the account and its copy holds what
    /// the game shows. Twice, so that a reward screen that is about to open has paid. The player comes back to the home
    /// screen now and then, which is where invitation rewards are offered.
    testing::AssertionResult HasSettled(Account account)
    {
        std::string seen;
        for (auto [waited, quiet] = std::pair(0s, 0); waited < 10min && quiet < 2; waited += 10s) {
            m_Game->Do("open Rules");
            m_Game->Step(10s);
            ToHome();
            ServerRecords server(m_Server);
            const std::int64_t waiting = server.Handouts(IdOf(account));
            const std::optional<int> copy = server.Coins(IdOf(account));
            const int shown = m_Game->State().Coins();
            // Once nothing waits for the account, none of its receipts can be needed: one that stayed would take the
            // room of new handouts for good.
            const std::size_t receipts = SavedReceipts();
            quiet = waiting == 0 && copy == shown && receipts == 0 ? quiet + 1 : 0;
            seen = fmt::format("the game shows {}, the server holds {} and keeps {} handouts, the game {} receipts",
                               shown, copy.value_or(-1), waiting, receipts);
            if (quiet == 2) {
                return testing::AssertionSuccess();
            }
        }
        return testing::AssertionFailure() << seen;
    }

    /// The receipts that the saved profile keeps for the account whose copy it is.
    std::size_t SavedReceipts()
    {
        std::optional<Json> profile;
        SaveFormat::Read(m_Game->DataFolder() + "/aoaulrh.dat",
                         [&](const std::string& text) { profile = ParseJson(text); });
        return profile ? profile->value("RewardReceipts", Json::array()).size() +
                             profile->value("GiftReceipts", Json::array()).size()
                       : 0;
    }

    /// A command that the game refuses fails the test where the seed and the step are known.
    void Guarded(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << ", " << Describe(m_Game->State());
        }
    }

    static std::string Describe(const DrivenState& state)
    {
        std::vector<std::string> texts;
        texts.reserve(state.Objects.size());
        for (const VisibleObject& object : state.Objects) {
            texts.push_back(object.Name + "=" + object.Text);
        }
        return fmt::format("on {} with {}: {}", state.Screen, fmt::join(state.Panels, ", "), fmt::join(texts, "; "));
    }

    const std::string& IdOf(Account account) const { return m_Ids[static_cast<int>(account)]; }
    bool IsMet(Account account) const { return !IdOf(account).empty(); }

    /// Any account that the world has signed in to.
    Account MetAccount()
    {
        const Account account = Accounts[Below(3)];
        return IsMet(account) ? account : Account::Device;
    }

    void Credit(Account account, int coins)
    {
        Owed& owed = m_Owed[static_cast<int>(account)];
        owed.Given += coins;
        owed.LeastGiven = std::min(owed.LeastGiven, owed.Given);
        owed.MostGiven = std::max(owed.MostGiven, owed.Given);
    }

    std::string Latest() const
    {
        constexpr std::size_t Shown = 12;
        const auto first = m_Log.size() > Shown ? m_Log.end() - Shown : m_Log.begin();
        return fmt::format("{}", fmt::join(first, m_Log.end(), "; "));
    }

    std::string Everything() const { return fmt::format("{}", fmt::join(m_Log, "; ")); }

    /// Begins, plays, settles and checks, failing where the world stops.
    void Run(const std::function<void()>& play)
    {
        Guarded([this] { Begin(); });
        ASSERT_FALSE(HasFailure()) << "seed " << m_Seed << " cannot begin";
        play();
        SCOPED_TRACE(fmt::format("seed {}: {}", m_Seed, Everything()));
        ASSERT_FALSE(HasFailure());
        Guarded([this] { Settle(); });
        ExpectEveryCoinWhereItWasGiven();
    }

    const std::uint32_t m_Seed;
    std::mt19937 m_Dice;
    TestServer m_Server{{fmt::format("TokenSeconds={}", TokenSeconds)}};
    FlakyProxy m_Proxy{m_Server.Port()};
    std::optional<DrivenGame> m_Game;
    Account m_SignedIn = Account::Device;
    /// How long the next answer that a sign-in holds takes, when it is slow.
    std::optional<Seconds> m_SlowAnswer;
    /// Whether a sign-in leaves what the proxy holds held.
    bool m_KeepsHeld = false;
    std::array<std::string, 3> m_Ids;
    std::array<std::string, 3> m_Codes;
    std::array<Owed, 3> m_Owed{};
    std::vector<std::string> m_Log;
};

} // namespace
} // namespace Pipstone
