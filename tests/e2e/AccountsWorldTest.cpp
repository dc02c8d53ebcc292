// A seeded world of one player who moves between the device's account and two social accounts while gifts and
// invitation rewards arrive, the game is killed and restarted, and the proxy loses chosen answers. Whatever happens,
// every coin ends up on the account that it was given to. For a longer run:
// PIPSTONE_WORLD_SEED=7 PIPSTONE_WORLD_STEPS=400 ./test.sh -R 'AccountsWorld.*Asked'

#include "base/JsonValue.h"
#include "base/Text.h"
#include "support/DrivenGame.h"
#include "support/Environment.h"
#include "support/FlakyProxy.h"
#include "support/ServerFile.h"
#include "support/TestServer.h"
#include "support/WirePeer.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <fstream>
#include <functional>
#include <random>

namespace Pipstone {
namespace {

constexpr int StartingCoins = 1000;
constexpr int InvitationReward = 500;
/// Steps of a world that `./test.sh` plays.
constexpr int UsualSteps = 30;

/// The dice take 32 bits, so a larger seed could not be played as itself.
std::uint32_t AskedSeed()
{
    return FromEnvironment<std::uint32_t>("PIPSTONE_WORLD_SEED", 7);
}

int AskedSteps()
{
    return FromEnvironment("PIPSTONE_WORLD_STEPS", UsualSteps, 1);
}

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

    /// What waits to be handed out, to that account or to anyone.
    std::int64_t Handouts(std::string_view account = {})
    {
        return account.empty() ? m_File.Integer("SELECT count(*) FROM handouts")
                               : m_File.Integer("SELECT count(*) FROM handouts WHERE account = ?", {account});
    }

private:
    ServerFile m_File;
};

/// An answer that the proxy loses once, when it comes.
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

/// One seed's world: `Play` takes random steps from the table, `Settle` lets the game finish what it has begun on every
/// account, and the check compares the server's copies with what was given.
class AccountsWorld : public testing::TestWithParam<std::optional<std::uint32_t>> {
protected:
    using Step = std::string (AccountsWorld::*)();
    struct Action {
        int Weight;
        Step Take;
    };

    AccountsWorld()
    {
        // Gifts are collected from the first start on, and nothing else opens over the home screen.
        std::ofstream(m_Server.DataFolder() + "/remote-config.json") << R"({
            "TutorialConfig": {"_Version": 1, "ShouldShow": false, "MsgAutoCloseSec": 2},
            "NotificationsConfig": {"_Version": 1, "RequiredGames": 0, "FakerTimeoutMin": 120}})";
    }

    int Below(int bound) { return static_cast<int>(m_Dice() % bound); }
    Seconds Moment() { return Seconds(0.5 * (1 + Below(8))); }

    /// Meets both social accounts once, so that they take over the device's profile while it holds the starting coins
    /// alone, and learns each account's invitation code.
    void Begin()
    {
        m_Game.emplace(std::vector<std::string>{"--server", m_Proxy.Url(), "--seed", std::to_string(m_Seed)});
        ASSERT_TRUE(m_Game->Reaches("Main"));
        m_Game->Step(3s);
        m_Ids[0] = ServerRecords(m_Server).OnlyDeviceAccount();
        ASSERT_FALSE(m_Ids[0].empty());
        for (const Account account : {Account::Ann, Account::Bob}) {
            ASSERT_NO_FATAL_FAILURE(SignIn(account));
            ASSERT_EQ(m_SignedIn, account) << "The first sign-in failed";
            m_Ids[static_cast<int>(account)] =
                ServerRecords(m_Server).AccountWithLogin("social:" + ToLower(NameOf(account)));
            m_Codes[static_cast<int>(account)] = InvitationCode();
            SignOut();
        }
        m_Codes[0] = InvitationCode();
    }

    void Play(int steps)
    {
        const std::array<Action, 9> table = {{{5, &AccountsWorld::Gift},
                                              {2, &AccountsWorld::Invite},
                                              {4, &AccountsWorld::Wait},
                                              {3, &AccountsWorld::SwitchAccount},
                                              {2, &AccountsWorld::KillAndRestart},
                                              {1, &AccountsWorld::QuitAndRestart},
                                              {3, &AccountsWorld::LoseAnAnswer},
                                              {1, &AccountsWorld::ServerDown},
                                              {1, &AccountsWorld::NetworkDown}}};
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
            SCOPED_TRACE(fmt::format("seed {}, step {}, after {}", m_Seed, step, Latest()));
            Guarded([&] {
                m_Log.push_back((this->*chosen->Take)());
                m_Game->Step(Moment());
            });
        }
    }

    /// Visits every account with the proxy behaving, the device's own last, until each has taken what waits for it
    /// and its copy on the server holds what the game shows.
    void Settle()
    {
        m_Proxy.CutNext(FlakyProxy::Cut::None);
        // Invitation rewards come with a sign-in, so the account that is signed in now signs in once more.
        QuitAndRestart();
        for (const Account account : {Account::Ann, Account::Bob, Account::Device}) {
            SCOPED_TRACE(fmt::format("settling {}", NameOf(account)));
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
        int held = 0;
        for (const Account account : Accounts) {
            const std::optional<int> coins = server.Coins(IdOf(account));
            EXPECT_EQ(coins, StartingCoins + m_Given[static_cast<int>(account)]) << "on " << NameOf(account);
            held += coins.value_or(0);
        }
        EXPECT_EQ(server.Handouts(), 0) << "The server still keeps handouts";
        EXPECT_EQ(held - (StartingCoins * static_cast<int>(Accounts.size())), m_Given[0] + m_Given[1] + m_Given[2])
            << "Coins were made or lost, besides any that moved";
    }

    // The steps. Each says what it did.

    std::string Gift()
    {
        const Account account = Accounts[Below(3)];
        const int coins = 1 + Below(999);
        EXPECT_TRUE(m_Server.GiveCoins(IdOf(account), coins));
        m_Given[static_cast<int>(account)] += coins;
        return fmt::format("gift {} to {}", coins, NameOf(account));
    }

    std::string Invite()
    {
        const Account account = Accounts[Below(3)];
        EXPECT_EQ(WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + m_Codes[static_cast<int>(account)]), "ok");
        m_Given[static_cast<int>(account)] += InvitationReward;
        return fmt::format("a friend of {} joins", NameOf(account));
    }

    std::string Wait()
    {
        const Seconds span(5 * (1 + Below(16)));
        m_Game->Step(span);
        return fmt::format("wait {} s", span.count());
    }

    std::string SwitchAccount()
    {
        if (m_SignedIn != Account::Device) {
            const Account left = m_SignedIn;
            SignOut();
            return fmt::format("sign out of {}", NameOf(left));
        }
        const Account account = Below(2) == 0 ? Account::Ann : Account::Bob;
        SignIn(account);
        return fmt::format("sign in to {}{}", NameOf(account), m_SignedIn == account ? "" : ", refused");
    }

    std::string KillAndRestart()
    {
        m_Game->Kill();
        m_Game->Start();
        ToHome();
        return "kill";
    }

    std::string QuitAndRestart()
    {
        m_Game->Quit();
        m_Game->Start();
        ToHome();
        return "quit";
    }

    std::string LoseAnAnswer()
    {
        const Mischief& mischief = Mischiefs[Below(static_cast<int>(Mischiefs.size()))];
        m_Proxy.CutNext(mischief.Cut, std::string(mischief.Containing));
        return fmt::format("lose {}", mischief.Name);
    }

    std::string ServerDown()
    {
        const Seconds span(5 * (1 + Below(12)));
        m_Server.Kill();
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
            m_Game->Tap(TakesInput(state, "OkButton") ? "OkButton" : "CancelButton");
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
        ToHome();
        m_Game->Tap("ProfileButton");
        for (Seconds waited{}; waited < 60s; waited += 0.5s) {
            const DrivenState state = m_Game->State();
            if (state.Screen == "User" && TakesInput(state, "FacebookButton")) {
                ASSERT_EQ(state.TextOf("FacebookButton"), m_SignedIn == Account::Device ? "Sign in" : "Sign out")
                    << "Signed in to another account than " << NameOf(m_SignedIn);
                m_Game->Tap("FacebookButton");
                return;
            }
            if (!Acknowledge(state) && state.Screen == "Main" && TakesInput(state, "ProfileButton")) {
                m_Game->Tap("ProfileButton");
            }
            m_Game->Step(0.5s);
        }
        FAIL() << "The social button cannot be reached, " << Describe(m_Game->State());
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

    void SignIn(Account account)
    {
        ASSERT_NO_FATAL_FAILURE(TapSocialButton());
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
        // The profile screen closes itself once the login has ended.
        m_Game->Step(3s);
        ToHome();
    }

    /// The device's account signs in by itself once the social one has gone.
    void SignOut()
    {
        ASSERT_NO_FATAL_FAILURE(TapSocialButton());
        m_SignedIn = Account::Device;
        ToHome();
    }

    std::string InvitationCode()
    {
        ToHome();
        m_Game->Do("open InviteFriend");
        m_Game->Step(0.5s);
        m_Game->Tap("ShareButton");
        m_Game->Step(1s);
        const std::string shared = m_Game->Clipboard();
        const std::size_t path = shared.find("/l/");
        EXPECT_NE(path, std::string::npos) << shared;
        const std::string link = WireClient(m_Server.Port())
                                     .Request("GET " + shared.substr(path, shared.find_first_of(" \n", path) - path))
                                     .Body;
        ToHome();
        return link.substr(link.find("invite=") + std::strlen("invite="));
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
            quiet = waiting == 0 && copy == shown ? quiet + 1 : 0;
            seen = fmt::format("the game shows {}, the server holds {} and keeps {} handouts", shown, copy.value_or(-1),
                               waiting);
            if (quiet == 2) {
                return testing::AssertionSuccess();
            }
        }
        return testing::AssertionFailure() << seen;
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

    std::string Latest() const
    {
        constexpr std::size_t Shown = 12;
        const auto first = m_Log.size() > Shown ? m_Log.end() - Shown : m_Log.begin();
        return fmt::format("{}", fmt::join(first, m_Log.end(), "; "));
    }

    std::string Everything() const { return fmt::format("{}", fmt::join(m_Log, "; ")); }

    const std::uint32_t m_Seed = GetParam() ? *GetParam() : AskedSeed();
    const int m_Steps = GetParam() ? UsualSteps : AskedSteps();
    std::mt19937 m_Dice{m_Seed};
    TestServer m_Server;
    FlakyProxy m_Proxy{m_Server.Port()};
    std::optional<DrivenGame> m_Game;
    Account m_SignedIn = Account::Device;
    std::array<std::string, 3> m_Ids;
    std::array<std::string, 3> m_Codes;
    std::array<int, 3> m_Given{};
    std::vector<std::string> m_Log;
};

TEST_P(AccountsWorld, KeepsEveryCoinOnTheAccountThatItWasGivenTo)
{
    Guarded([this] { Begin(); });
    ASSERT_FALSE(HasFailure()) << "seed " << m_Seed << " cannot begin";
    Play(m_Steps);
    SCOPED_TRACE(fmt::format("seed {}, the end of {} steps: {}", m_Seed, m_Steps, Everything()));
    ASSERT_FALSE(HasFailure());
    Guarded([this] { Settle(); });
    ExpectEveryCoinWhereItWasGiven();
}

/// Each plays a seed of its own, and the one called Asked plays seed 7 unless the environment asks for another.
INSTANTIATE_TEST_SUITE_P(, AccountsWorld, testing::Values(std::nullopt, 2, 4, 13, 17), [](const auto& seed) {
    return seed.param ? fmt::format("Seed{}", *seed.param) : std::string("Asked");
});

TEST(AccountsWorldLengthTest, ALengthThatIsNotAPositiveWholeNumberIsAnErrorThatNamesIt)
{
    SoakSetting setting("PIPSTONE_WORLD_STEPS");

    setting.Set("1");
    EXPECT_EQ(AskedSteps(), 1);
    for (const char* steps : {"0", "-3", "many", ""}) {
        setting.Set(steps);
        EXPECT_THAT(AskedSteps, testing::ThrowsMessage<std::invalid_argument>(
                                    testing::HasSubstr(fmt::format(R"(PIPSTONE_WORLD_STEPS is "{}")", steps))));
    }
}

} // namespace
} // namespace Pipstone
