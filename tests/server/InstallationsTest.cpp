#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "server/ServerSettings.h"
#include "server/ServerTime.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Tokens.h"
#include "server/storage/Database.h"
#include "server/webapi/DeviceService.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Pipstone {
namespace {

/// The registrations of the games web API over days and months, on a stepped clock, with the hourly sweep that the
/// server runs.
class InstallationsTest : public testing::Test {
protected:
    /// A game's installation as the game keeps it: what it registered with, and the tokens that it was given.
    struct Game {
        std::string Address;
        std::string DeviceID = SecureRandomHex(8);
        std::string InstallationID;
        std::string SecretKey;
        std::string Session;
        int Registrations = 0;
    };

    InstallationsTest() { Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks()); }
    ~InstallationsTest() override { EndRun(); }

    ServerReply Call(const std::string& route, const std::string& body, const std::string& token,
                     const std::string& address = "192.0.2.1")
    {
        const std::size_t space = route.find(' ');
        ServerReply reply;
        Serving->Handle({.Method = route.substr(0, space),
                         .Path = route.substr(space + 1),
                         .Headers = {{"x-auth-token", token}},
                         .Body = body,
                         .CallerAddress = address},
                        [&](ServerReply answer) { reply = std::move(answer); });
        return reply;
    }

    /// Registers the game, as it does when it has no installation or finds its own refused.
    bool Register(Game& game)
    {
        const ServerReply reply = Call("POST /auth/registerdevice/", Json{{"device_udid", game.DeviceID}}.dump(),
                                       Token(game, ""), game.Address);
        if (reply.Status != ReplyStatus::Ok) {
            return false;
        }
        const Json key = Json::parse(reply.Body);
        game.InstallationID = key["InstallationID"];
        game.SecretKey = key["SecretKey"];
        game.Session.clear();
        ++game.Registrations;
        return true;
    }

    /// Sends one request that needs a session, as the game does: with a new session when its own is refused, and a
    /// new installation when that is refused too.
    bool Use(Game& game)
    {
        for (int pass = 0; pass < 3; ++pass) {
            if (Call("POST /auth/settoken/", "{}", Token(game, ";sid=" + game.Session), game.Address).Status ==
                ReplyStatus::Ok) {
                return true;
            }
            const ServerReply session = Call("POST /auth/startsession/", "{}", Token(game, ""), game.Address);
            if (session.Status == ReplyStatus::Ok) {
                game.Session = Json::parse(session.Body)["SessionID"];
            } else if (!Register(game)) {
                return false;
            }
        }
        return false;
    }

    /// Sends the account's ID token along, as the game does with its logs.
    bool Prove(const Game& game, const std::string& account)
    {
        const ServerRequest withToken{.Headers = {{"x-id-token", Keys.Issue(TokenPurpose::Identity, account, 1h)}}};
        return Devices.HasProven(withToken, game.InstallationID, account);
    }

    bool IsProven(const Game& game, const std::string& account)
    {
        return Devices.HasProven({}, game.InstallationID, account);
    }

    /// Lets the hours pass, with the server's sweep after each.
    void PassHours(int hours)
    {
        for (int hour = 0; hour < hours; ++hour) {
            Clock::Idle(1h);
            Devices.Sweep();
        }
    }

    std::int64_t Installations() { return Storage.First("SELECT count(*) FROM installations")->Integer(0); }

    static std::string Token(const Game& game, const std::string& suffix)
    {
        if (game.InstallationID.empty()) {
            return "";
        }
        return "CV_V1 " + ToBase64(ToHex(HmacSha1(game.SecretKey, "iid=" + game.InstallationID + suffix)));
    }

    TemporaryFolder Folder;
    Database Storage{Folder.Path() + "/pipstone.db"};
    ServerSettings Settings;
    Tokens Keys{Storage};
    Accounts Players{Storage, Keys};
    Router Routes;
    DeviceService Devices{Routes, Settings, Storage, Keys, Players};
    /// The routes of the server that the games call: after a restart, another's.
    Router* Serving = &Routes;
};

TEST_F(InstallationsTest, NoAddressLeavesMoreThanItsAllowanceAndADaysRegistrationsHoweverLongItGoesOn)
{
    // Behind a proxy a caller's address is its IPv4 address or its IPv6 /64, however it was written.
    std::vector<Game> strangers = {{.Address = "198.51.100.7"}, {.Address = "2001:db8:1:2::/64"}};
    const std::int64_t aDay = Settings.RegistrationsPerDay * std::ssize(strangers);
    for (int day = 0; day < 3; ++day) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            for (Game& stranger : strangers) {
                stranger.InstallationID.clear();
                Register(stranger);
            }
            Clock::Idle(1min);
            if (minute % 60 == 0) {
                Devices.Sweep();
            }
        }
        // A day's registrations but the one that is about to come back, and those that turned a day old since the
        // last sweep; on the first day also the whole allowance that each address had at once.
        const std::int64_t allowance = day == 0 ? aDay : 0;
        EXPECT_GE(Installations(), aDay + allowance - std::ssize(strangers)) << day;
        EXPECT_LE(Installations(), aDay + allowance + (60 * std::ssize(strangers))) << day;
    }
    PassHours(25);
    EXPECT_EQ(Installations(), 0);
}

TEST_F(InstallationsTest, ANewcomerBehindAnAddressWhoseDayIsSpentWaitsMinutesAlsoAfterARestartOrAClockStep)
{
    // A stranger registers once a second, as fast as the address may, for ten minutes.
    const auto spendTheDay = [&](const std::string& address) {
        Game stranger{.Address = address};
        int taken = 0;
        for (int second = 0; second < 600; ++second) {
            Clock::Idle(1s);
            stranger.InstallationID.clear();
            taken += Register(stranger) ? 1 : 0;
        }
        return taken;
    };
    // The day's allowance, and one more every 172.8 s since the first.
    EXPECT_EQ(spendTheDay("203.0.113.5"), Settings.RegistrationsPerDay + 3);
    Game newcomer{.Address = "203.0.113.5"};
    EXPECT_FALSE(Register(newcomer));

    Router restartedRoutes;
    const DeviceService restarted{restartedRoutes, Settings, Storage, Keys, Players};
    Serving = &restartedRoutes;
    EXPECT_FALSE(Register(newcomer));
    Clock::Idle(3min);
    EXPECT_TRUE(Register(newcomer));

    // Registrations from before a clock that steps back count no more than a spent allowance.
    spendTheDay("203.0.113.6");
    Clock::Skip(-72h);
    Game another{.Address = "203.0.113.6"};
    EXPECT_FALSE(Register(another));
    Clock::Idle(3min);
    EXPECT_TRUE(Register(another));
}

TEST_F(InstallationsTest, AStrangerWithManyAddressesOfOneNetworkRegistersOnlyTheNetworksShare)
{
    const auto allowances = [&] { return Storage.First("SELECT count(*) FROM registration_allowances")->Integer(0); };
    // A /64 of its own each time, all in one /48.
    int next = 0;
    const auto flood = [&] {
        Game stranger{.Address = fmt::format("2001:db8:77:{:x}::/64", next++ % 65536)};
        return Register(stranger) ? 1 : 0;
    };
    int taken = 0;
    for (int call = 0; call < 6000; ++call) {
        taken += flood();
    }
    EXPECT_EQ(taken, Settings.RegistrationsPerNetworkPerDay);
    EXPECT_EQ(allowances(), Settings.RegistrationsPerNetworkPerDay + 1);

    // Then days of it, a new /64 every 20 s: the network's share comes back one every 43.2 s, and the table keeps only
    // what was spent lately.
    Game neighbour{.Address = "2001:db8:78:1::/64"};
    Game elsewhere{.Address = "198.51.100.20"};
    for (int day = 0; day < 2; ++day) {
        taken = 0;
        std::int64_t mostAllowances = 0;
        for (int call = 0; call < 24 * 180; ++call) {
            Clock::Idle(20s);
            taken += flood();
            mostAllowances = std::max(mostAllowances, allowances());
            if (call % 180 == 0) {
                Devices.Sweep();
                EXPECT_TRUE(Register(neighbour)) << day << " " << call;
                EXPECT_TRUE(Register(elsewhere)) << day << " " << call;
            }
        }
        EXPECT_NEAR(taken, Settings.RegistrationsPerNetworkPerDay, 1) << day;
        // Besides the network's day, the rows of the bystanders and of the /64s of the last 172.8 s.
        EXPECT_LE(mostAllowances, Settings.RegistrationsPerNetworkPerDay + 10) << day;
    }
    EXPECT_LE(Installations(), 2 * Settings.RegistrationsPerNetworkPerDay + 2 * 25);
}

TEST_F(InstallationsTest, AnAddressAndItsNetworkSpendTogetherOrNotAtAll)
{
    // A day's share is 17,280 s for an address and 10,800 s for its network.
    ServerSettings small;
    small.RegistrationsPerDay = 5;
    small.RegistrationsPerNetworkPerDay = 8;
    Router smallRoutes;
    const DeviceService smallService{smallRoutes, small, Storage, Keys, Players};
    Serving = &smallRoutes;
    // How many of `tries` registrations are taken, and the wait that the last refusal gives.
    const auto registerFrom = [&](const std::string& address, int tries) {
        std::pair<int, std::optional<int>> result;
        for (int attempt = 0; attempt < tries; ++attempt) {
            const ServerReply reply =
                Call("POST /auth/registerdevice/", Json{{"device_udid", SecureRandomHex(8)}}.dump(), "", address);
            if (reply.Status == ReplyStatus::Ok) {
                ++result.first;
            } else {
                result.second = reply.RetryAfter;
            }
        }
        return result;
    };
    using Expected = std::pair<int, std::optional<int>>;
    // The address's own allowance is spent; its refusals leave the network's as it was.
    EXPECT_EQ(registerFrom("2001:db8:9:1::/64", 15), Expected(5, 17'280));
    // The network's runs out first; the wait is the network's, as the address has room.
    EXPECT_EQ(registerFrom("2001:db8:9:2::/64", 15), Expected(3, 10'800));
    // Nor did those refusals spend the address's own: when its network has one again, it is taken.
    Clock::Idle(3h);
    EXPECT_EQ(registerFrom("2001:db8:9:2::/64", 3), Expected(1, 10'800));
    // Another network, and IPv4 addresses, which are networks of their own and spend once.
    EXPECT_EQ(registerFrom("2001:db8:a:1::/64", 6), Expected(5, 17'280));
    EXPECT_EQ(registerFrom("198.51.100.30", 6), Expected(5, 17'280));
}

TEST_F(InstallationsTest, AGameInUseKeepsItsProofsAndOneWithoutAnyRegistersAgainAndCarriesOn)
{
    Game ann{.Address = "192.0.2.1"};
    Game bob{.Address = "192.0.2.2"};
    ASSERT_TRUE(Register(ann) && Register(bob));
    ASSERT_TRUE(Prove(ann, "ann"));
    const std::string annsInstallation = ann.InstallationID;

    for (int day = 0; day < 400; ++day) {
        EXPECT_TRUE(Use(ann)) << day;
        EXPECT_TRUE(Use(bob)) << day;
        PassHours(24);
    }
    EXPECT_EQ(ann.InstallationID, annsInstallation);
    EXPECT_TRUE(IsProven(ann, "ann"));
    EXPECT_EQ(ann.Registrations, 1);
    // Bob's game proves nobody, and so registers once a day; nothing of his is lost by it.
    EXPECT_GE(bob.Registrations, 400);
    EXPECT_LE(Installations(), 2);

    // Left unused for half a year, an installation goes with its proofs.
    PassHours(181 * 24);
    EXPECT_FALSE(IsProven(ann, "ann"));
    EXPECT_EQ(Storage.First("SELECT count(*) FROM proven_accounts")->Integer(0), 0);
    EXPECT_EQ(Installations(), 0);
}

TEST_F(InstallationsTest, AnInstallationGoesWithTheLastProofThatKeptIt)
{
    std::vector<Game> games(9);
    for (std::size_t place = 0; place < games.size(); ++place) {
        games[place].Address = "192.0.2." + std::to_string(place);
        ASSERT_TRUE(Register(games[place]));
    }
    ASSERT_TRUE(Prove(games[0], "ann"));
    PassHours(48);
    ASSERT_TRUE(Use(games[0]));
    EXPECT_EQ(Installations(), 1);

    // The account's newest installations push out its proof of the first, which then keeps nothing.
    for (std::size_t place = 1; place < games.size(); ++place) {
        ASSERT_TRUE(Register(games[place]));
        ASSERT_TRUE(Prove(games[place], "ann"));
    }
    EXPECT_EQ(Installations(), 8);
    EXPECT_TRUE(Use(games[0]));
    EXPECT_EQ(games[0].Registrations, 2);
}

TEST_F(InstallationsTest, AnUnprovenInstallationGoesOnItsSecondDayWhereverTheClockStepped)
{
    // The calendar steps while the hours pass as ever: back three days, then forward a week, then back again.
    for (const Seconds step : {Seconds(-72h), Seconds(168h), Seconds(-48h)}) {
        Game before{.Address = "192.0.2.1"};
        ASSERT_TRUE(Register(before));
        PassHours(2);
        Clock::Skip(step);
        Game after{.Address = "192.0.2.2"};
        ASSERT_TRUE(Register(after));
        PassHours(1);
        EXPECT_EQ(Installations(), step > Seconds{} ? 1 : 2) << step.count();
        PassHours(24);
        EXPECT_EQ(Installations(), 0) << step.count();
    }
}

TEST_F(InstallationsTest, InstallationsFromBeforeCountTheirDaysFromTheFirstStartThatKeepsThem)
{
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/pipstone.db";
    {
        Database older(file);
        older.Execute("DROP TABLE installations");
        older.Execute(
            "CREATE TABLE installations (id TEXT PRIMARY KEY, device TEXT NOT NULL, device_token TEXT NOT "
            "NULL UNIQUE, session_token TEXT UNIQUE, session_end INTEGER, push_token TEXT, tracking INTEGER)");
        older.Execute("INSERT INTO installations (id, device, device_token) VALUES ('older', 'device', 'token')");
    }
    Database restarted(file);
    EXPECT_EQ(restarted.First("SELECT created = ?1 AND used = ?1 FROM installations", {UnixSeconds()})->Integer(0), 1);
}

TEST_F(InstallationsTest, LogsAndAccountsFromBeforeTheirOriginsWereKeptAreTheirOwnOrigins)
{
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/pipstone.db";
    {
        Database older(file);
        older.Execute("DROP TABLE logs");
        older.Execute("CREATE TABLE logs (kind TEXT, number INTEGER, time INTEGER NOT NULL, sender TEXT NOT NULL, "
                      "body TEXT NOT NULL, PRIMARY KEY (kind, number))");
        older.Execute("INSERT INTO logs VALUES ('ads', 1, 0, 'an installation', '{}')");
        older.Execute("DROP TABLE accounts");
        older.Execute("CREATE TABLE accounts (id TEXT PRIMARY KEY, login TEXT NOT NULL UNIQUE, password_hash TEXT NOT "
                      "NULL, display_name TEXT NOT NULL, created INTEGER NOT NULL)");
        older.Execute("INSERT INTO accounts VALUES ('older', 'social:older', 'hash', 'Ann', 0)");
    }
    Database restarted(file);
    EXPECT_EQ(restarted.First("SELECT origin FROM logs")->Text(0), "an installation");
    const Tokens keys(restarted);
    const std::optional<Account> account = Accounts(restarted, keys).Find("older");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->DisplayName, "Ann");
    EXPECT_EQ(account->Origin, "");
}

} // namespace
} // namespace Pipstone
