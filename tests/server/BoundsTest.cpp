#include "base/CheckValues.h"
#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/Backend.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Pipstone {
namespace {

/// The whole server inside the test, on a stepped clock, so that callers can be as patient as a limit asks.
class BoundsTest : public testing::Test {
public:
    struct User {
        std::string ID;
        std::string IdToken;
    };

    BoundsTest()
    {
        Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks());
        Server.emplace(Settings, Storage);
    }
    ~BoundsTest() override
    {
        Server.reset();
        EndRun();
    }

    ServerReply Answer(const std::string& route, const Json& body, std::map<std::string, std::string> headers = {},
                       const std::string& address = "192.0.2.1")
    {
        const std::size_t space = route.find(' ');
        const std::size_t question = std::min(route.find('?'), route.size());
        return Server->Answer({.Method = route.substr(0, space),
                               .Path = route.substr(space + 1, question - space - 1),
                               .Query = route.substr(std::min(question + 1, route.size())),
                               .Headers = std::move(headers),
                               .Body = body.is_string() ? body.get<std::string>() : body.dump(),
                               .CallerAddress = address});
    }

    Json Call(const std::string& route, const Json& body, std::map<std::string, std::string> headers = {},
              const std::string& address = "192.0.2.1")
    {
        const ServerReply reply = Answer(route, body, std::move(headers), address);
        return TryFromJson<Json>(reply.Body).value_or(Json(reply.Body));
    }

    Json CallAs(const User& user, const std::string& route, const Json& body = "")
    {
        return Call(route, body, {{"authorization", "x-token " + user.IdToken}});
    }

    /// A new account, from an address of its own unless one is given.
    User SignUp(const std::optional<std::string>& address = std::nullopt)
    {
        ++AddressesUsed;
        const std::string own =
            "198.51." + std::to_string(AddressesUsed / 256) + "." + std::to_string(AddressesUsed % 256);
        const Json answer =
            Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp",
                 {{"email", SecureRandomHex(6) + "@example.org"}, {"password", "secret"}}, {}, address.value_or(own));
        return {answer.value("localId", ""), answer.value("idToken", "")};
    }

    /// The form of a profile upload that the server takes.
    std::string Report(const User& user) const
    {
        const std::string id = SecureRandomHex(16);
        const std::string check = Checks.OfReport({.Coins = 10, .ReportID = id, .UserID = user.ID});
        return "data=" + PercentEncode(Json{{"ID", id}, {"Coins", 10}, {"CS", check}}.dump());
    }

    /// A game's installation, with the header lines that its logs carry.
    struct Installation {
        std::string ID;
        std::string SecretKey;
        std::map<std::string, std::string> Headers;
    };

    Installation Install(const std::string& address = "192.0.2.1")
    {
        const Json key = Call("POST /auth/registerdevice/", {{"device_udid", SecureRandomHex(8)}}, {}, address);
        Installation installation{.ID = key["InstallationID"], .SecretKey = key["SecretKey"]};
        StartSession(installation);
        return installation;
    }

    /// Gives the installation a session and a user, as the game does when its own have expired.
    void StartSession(Installation& installation)
    {
        const auto token = [&](const std::string& suffix) {
            return "CV_V1 " + ToBase64(ToHex(HmacSha1(installation.SecretKey, "iid=" + installation.ID + suffix)));
        };
        const std::string session = Call("POST /auth/startsession/", "{}", {{"x-auth-token", token("")}})["SessionID"];
        const std::string sessionToken = token(";sid=" + session);
        const Json login = Call("GET /users/getanon", "", {{"x-auth-token", sessionToken}});
        installation.Headers = {{"x-auth-token", sessionToken}, {"x-user-auth-token", login["token"]}};
    }

    /// Posts a log of that kind, such as "seedrecord", and tells whether it was taken.
    bool Log(const Installation& installation, const std::string& kind, const Json& body,
             const std::optional<User>& provenUser = std::nullopt)
    {
        std::map<std::string, std::string> headers = installation.Headers;
        if (provenUser) {
            headers["x-id-token"] = provenUser->IdToken;
        }
        return Call("POST /game/pipstone/log/" + kind, body, headers) == Json{{"success", true}};
    }

    std::int64_t Count(Sql query) { return Storage.First(query)->Integer(0); }

    /// Tokens outlast the hours that the patient callers take.
    static ServerSettings SettingsIn(const TemporaryFolder& folder)
    {
        SetDataFolder(folder.Path());
        return ServerSettings::Load({"PasswordKibibytes=8", "TokenSeconds=86400"});
    }

    TemporaryFolder Folder;
    ServerSettings Settings = SettingsIn(Folder);
    CheckValues Checks{[this](std::string_view key) { return *Settings.CheckFactors.Find(key); }};
    Database Storage{Folder.Path() + "/pipstone.db"};
    std::optional<Backend> Server;
    int AddressesUsed = 0;
};

/// The score log of a match, as the game sends it.
Json ScoreOf(const BoundsTest& test, const BoundsTest::User& player, bool isWin)
{
    return {{"success", isWin},      {"game_type", 0},       {"time", 1000},
            {"fireb_id", player.ID}, {"player_name", "Ann"}, {"registerid", test.Checks.OfScore(0, isWin, 1000)}};
}

/// Calls from ever new senders, each made at one address and sending as many as its own allowance takes at once.
template <typename Sender>
std::function<void()> FromNewSenders(int callsEach, std::function<Sender()> make,
                                     std::function<void(const Sender&)> send)
{
    return [=, sender = std::optional<Sender>(), call = 0]() mutable {
        if (call++ % callsEach == 0) {
            sender = make();
        }
        send(*sender);
    };
}

/// A table that requests add to, what one caller drives into it far past its bound, and that bound.
struct Bounded {
    const char* Table;
    int Calls;
    Sql Rows;
    std::int64_t Bound;
    /// Prepares the caller, and gives what makes one more call.
    std::function<std::function<void()>(BoundsTest&)> Caller;
};

const std::vector<Bounded> Tables = {
    {"origins: the accounts signed in to one social account, newest first", 200, "SELECT count(*) FROM origins", 20,
     [](BoundsTest& test) {
         const Json login = {{"name", "Stranger"}, {"passphrase", "open sesame"}};
         const std::string token = test.Call("POST /social/login", login)["access_token"];
         return [&test, token] {
             test.Call("POST /identitytoolkit.googleapis.com/v1/accounts:signInWithIdp",
                       {{"postBody", "access_token=" + token}, {"idToken", test.SignUp().IdToken}});
         };
     }},
    {"short_links: one player's links, newest first", 400, "SELECT count(*) FROM short_links", 100,
     [](BoundsTest& test) {
         return [&test, player = test.SignUp(), room = 0]() mutable {
             Clock::Idle(2s);
             test.CallAs(player, "POST /links", {{"link", "pipstone://link/room=" + std::to_string(++room)}});
         };
     }},
    {"applied_reports: the uploads that one player's profile took, newest first", 400,
     "SELECT count(*) FROM applied_reports", 100,
     [](BoundsTest& test) {
         return [&test, player = test.SignUp()] { test.CallAs(player, "POST /reportData", test.Report(player)); };
     }},
    {"invitations: one player's code", 50, "SELECT count(*) FROM invitations", 1,
     [](BoundsTest& test) { return [&test, player = test.SignUp()] { test.CallAs(player, "GET /genInvitation"); }; }},
    {"logs: one player's problem reports, newest first", 800, "SELECT count(*) FROM logs WHERE kind = 'report'", 10,
     [](BoundsTest& test) {
         return [&test, player = test.SignUp()] {
             Clock::Idle(12s);
             test.CallAs(player, "POST /reportLog", "data=%7B%22Log%22%3A%22a%22%7D");
         };
     }},
    {"accounts: sign-ups from one address over five minutes", 300, "SELECT count(*) FROM accounts", 64,
     [](BoundsTest& test) {
         return [&test] {
             Clock::Idle(1s);
             test.SignUp("203.0.113.9");
         };
     }},
    {"logs: one installation's round logs, newest first", 2000, "SELECT count(*) FROM logs WHERE kind = 'round'", 500,
     [](BoundsTest& test) {
         return [&test, game = test.Install()] {
             Clock::Idle(10s);
             test.Log(game, "seedrecord", {{"seed", 1}});
         };
     }},
    {"logs: one installation's ad-request logs, newest first", 100, "SELECT count(*) FROM logs WHERE kind = 'ads'", 20,
     [](BoundsTest& test) {
         return [&test, game = test.Install()] {
             Clock::Idle(10min);
             test.Log(game, "adrequests", {{"requests", Json::array()}});
         };
     }},
    // Of the logs, each address keeps a share for all the installations or accounts that it made.
    {"logs: the round logs of new installations from one address, newest first", 1500,
     "SELECT count(*) FROM logs WHERE kind = 'round'", 500,
     [](BoundsTest& test) {
         return FromNewSenders<BoundsTest::Installation>(
             100, [&test] { return test.Install("203.0.113.40"); },
             [&test](const auto& game) { test.Log(game, "seedrecord", {{"seed", 1}}); });
     }},
    {"logs: the ad-request logs of new installations from one address, newest first", 300,
     "SELECT count(*) FROM logs WHERE kind = 'ads'", 20,
     [](BoundsTest& test) {
         return FromNewSenders<BoundsTest::Installation>(
             10, [&test] { return test.Install("203.0.113.41"); },
             [&test](const auto& game) { test.Log(game, "adrequests", {{"requests", Json::array()}}); });
     }},
    {"logs: the score logs of new installations from one address, newest first", 1500,
     "SELECT count(*) FROM logs WHERE kind = 'score'", 500,
     [](BoundsTest& test) {
         return FromNewSenders<BoundsTest::Installation>(
             30, [&test] { return test.Install("203.0.113.42"); },
             [&test, player = test.SignUp()](const auto& game) {
                 test.Log(game, "score", ScoreOf(test, player, false), player);
             });
     }},
    {"logs: the problem reports of new accounts from one address, newest first", 300,
     "SELECT count(*) FROM logs WHERE kind = 'report'", 10,
     [](BoundsTest& test) {
         return FromNewSenders<BoundsTest::User>(
             5, [&test] { return test.SignUp("203.0.113.43"); },
             [&test](const auto& player) { test.CallAs(player, "POST /reportLog", "data=%7B%22Log%22%3A%22a%22%7D"); });
     }},
    // A day's registrations at once, and then one more every 172.8 s of the 1,399 minutes after the first.
    {"installations: registrations from one address in a day", 1400, "SELECT count(*) FROM installations",
     500 + (1399 * 60 * 1000 / 172'800),
     [](BoundsTest& test) {
         return [&test] {
             Clock::Idle(1min);
             test.Call("POST /auth/registerdevice/", {{"device_udid", SecureRandomHex(8)}}, {}, "203.0.113.10");
         };
     }},
    // One registration is a day's share of a day, 172.8 s for an address and 43.2 s for its /48, so the addresses of
    // the last three minutes are kept, and the network of the last minute.
    {"registration_allowances: addresses that registered lately, each a new one a minute", 300,
     "SELECT count(*) FROM registration_allowances", 3 + 1,
     [](BoundsTest& test) {
         return [&test, address = 0]() mutable {
             Clock::Idle(1min);
             test.Call("POST /auth/registerdevice/", {{"device_udid", SecureRandomHex(8)}}, {},
                       "2001:db8:" + std::to_string(++address) + "::1");
         };
     }},
};

/// A kind of log that requests fill, and how a flood from many origins is driven through it.
struct LogPool {
    const char* Kind;
    std::int64_t Kept;
    /// Rows already there from earlier origins, for the kinds that keep too many to fill by calls in a test.
    std::int64_t Before;
    int Rounds;
    int Origins;
    /// Logs from each origin in each round: as many as it keeps.
    int Each;
    /// More networks afterwards, each with half of that, so many that they cannot all keep five.
    int Crowd;
    /// Sends that many logs from new senders made at the address, each as many as it may send at once, and gives the
    /// senders.
    std::function<std::vector<std::string>(BoundsTest&, const std::string& address, int count)> Send;
};

/// Sends from new installations of the address, `atOnce` from each.
std::function<std::vector<std::string>(BoundsTest&, const std::string&, int)>
FromInstallations(int atOnce, std::function<bool(BoundsTest&, const BoundsTest::Installation&)> log)
{
    return [=](BoundsTest& test, const std::string& address, int count) {
        std::vector<std::string> senders;
        for (int sent = 0; sent < count; sent += atOnce) {
            const BoundsTest::Installation game = test.Install(address);
            senders.push_back(game.ID);
            for (int upload = sent; upload < std::min(count, sent + atOnce); ++upload) {
                EXPECT_TRUE(log(test, game));
            }
        }
        return senders;
    };
}

const std::vector<LogPool> LogPools = {
    {"ads", 1000, 0, 2, 150, 20, 400,
     FromInstallations(10,
                       [](BoundsTest& test, const BoundsTest::Installation& game) {
                           return test.Log(game, "adrequests", {{"requests", Json::array()}});
                       })},
    {"report", 500, 0, 2, 80, 10, 0,
     [](BoundsTest& test, const std::string& address, int count) {
         std::vector<std::string> senders;
         for (int sent = 0; sent < count; sent += 5) {
             const BoundsTest::User player = test.SignUp(address);
             senders.push_back(player.ID);
             for (int upload = sent; upload < std::min(count, sent + 5); ++upload) {
                 EXPECT_EQ(test.CallAs(player, "POST /reportLog", "data=%7B%22Log%22%3A%22a%22%7D"), "ok");
             }
         }
         return senders;
     }},
    {"round", 100'000, 99'000, 2, 4, 500, 0,
     FromInstallations(100,
                       [](BoundsTest& test, const BoundsTest::Installation& game) {
                           return test.Log(game, "seedrecord", {{"seed", 1}});
                       })},
    {"score", 100'000, 99'000, 2, 4, 500, 0,
     [](BoundsTest& test, const std::string& address, int count) {
         const BoundsTest::User player = test.SignUp(address);
         return FromInstallations(30, [player](BoundsTest& test, const BoundsTest::Installation& game) {
             return test.Log(game, "score", ScoreOf(test, player, false), player);
         })(test, address, count);
     }},
};

TEST_F(BoundsTest, NoCallerGrowsATableFarPastItsBound)
{
    for (const Bounded& table : Tables) {
        Clock::Idle(1h);

        const std::function<void()> call = table.Caller(*this);
        const std::int64_t before = Count(table.Rows);
        for (int count = 0; count < table.Calls; ++count) {
            call();
        }
        // Exactly the bound: fewer would mean that the calls failed for some other reason.
        EXPECT_EQ(Count(table.Rows) - before, table.Bound) << table.Table;
    }
}

TEST_F(BoundsTest, APlayersFewLogsOutlastAFloodFromAnyNumberOfInstallationsAndOrigins)
{
    // Of ad-request logs the server keeps the latest 1,000.
    const Installation player = Install("192.0.2.1");
    Installation stranger = Install("192.0.2.2");
    const Json requests = {{"requests", Json::array()}};
    for (int upload = 0; upload < 5; ++upload) {
        EXPECT_TRUE(Log(player, "adrequests", requests));
    }
    int taken = 0;
    for (int flood = 0; flood < 1200; ++flood) {
        taken += Log(stranger, "adrequests", requests) ? 1 : 0;
    }
    EXPECT_EQ(taken, 10);
    for (int flood = 0; flood < 1200; ++flood) {
        Clock::Idle(10min);
        if (flood % 100 == 0) {
            StartSession(stranger);
        }
        Log(stranger, "adrequests", requests);
    }
    const auto keptOf = [&](const Installation& sender) {
        return Storage.First("SELECT count(*) FROM logs WHERE kind = 'ads' AND sender = ?", {sender.ID})->Integer(0);
    };
    EXPECT_EQ(keptOf(player), 5);
    EXPECT_EQ(keptOf(stranger), 20);

    // However many installations a stranger registers, each address that made them keeps one share.
    for (int sender = 0; sender < 100; ++sender) {
        const Installation another = Install(sender % 2 == 0 ? "192.0.2.2" : "2001:db8:7:7::/64");
        for (int upload = 0; upload < 10; ++upload) {
            EXPECT_TRUE(Log(another, "adrequests", requests));
        }
    }
    EXPECT_EQ(keptOf(player), 5);
    EXPECT_EQ(Count("SELECT count(*) FROM logs WHERE kind = 'ads'"), 5 + 20 + 20);

    // Many origins, far past what is kept.
    for (const LogPool& pool : LogPools) {
        Clock::Idle(1h);
        const std::vector<std::string> players = pool.Send(*this, "192.0.2.77", 5);
        if (pool.Before > 0) {
            // As a flood since the player's logs would have left it: nearly full, from many origins.
            Server.reset();
            Storage.Execute("WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < ?2) "
                            "INSERT INTO logs SELECT ?1, n + 1000, 0, 'earlier ' || (n % 900), '{}', "
                            "'earlier ' || (n % 900) FROM item",
                            {pool.Kind, pool.Before});
            Server.emplace(Settings, Storage);
        }
        const auto kept = [&](const std::vector<std::string>& senders) {
            std::int64_t rows = 0;
            for (const std::string& sender : senders) {
                rows += Storage.First("SELECT count(*) FROM logs WHERE kind = ? AND sender = ?", {pool.Kind, sender})
                            ->Integer(0);
            }
            return rows;
        };
        const auto rowsOfKind = [&] {
            return Storage.First("SELECT count(*) FROM logs WHERE kind = ?", {pool.Kind})->Integer(0);
        };
        const auto fullestNetwork = [&] {
            return Storage
                .First("SELECT max(rows) FROM (SELECT count(*) AS rows FROM logs WHERE kind = ? "
                       "GROUP BY substr(origin, 1, 32))",
                       {pool.Kind})
                ->Integer(0);
        };
        ASSERT_EQ(kept(players), 5) << pool.Kind;
        std::int64_t sent = 0;
        for (int round = 0; round < pool.Rounds; ++round) {
            Clock::Idle(2h);
            for (int origin = 0; origin < pool.Origins; ++origin) {
                // The same origins in each round, with new senders.
                const std::string address = origin % 2 == 0 ? fmt::format("198.18.0.{}", origin)
                                                            : fmt::format("2001:db8:{:x}::9", 0x100 + origin);
                sent += static_cast<std::int64_t>(pool.Send(*this, address, pool.Each).size());
            }
        }
        EXPECT_EQ(rowsOfKind(), pool.Kept) << pool.Kind;
        EXPECT_EQ(kept(players), 5) << pool.Kind << " after " << sent << " senders";

        // However many networks there are, the player keeps theirs until none holds more, and then as many as the
        // fullest of them, or one fewer.
        if (pool.Crowd > 0) {
            for (int origin = 0; origin < pool.Crowd; ++origin) {
                pool.Send(*this, fmt::format("2001:db8:{:x}::9", 0x1000 + origin), pool.Each / 2);
            }
            EXPECT_GE(kept(players), std::min<std::int64_t>(5, std::max<std::int64_t>(fullestNetwork() - 1, 1)))
                << pool.Kind;
            EXPECT_EQ(rowsOfKind(), pool.Kept) << pool.Kind;
        }

        // A stranger's many /64s in one /48 and a few /48s more, far past what the kind keeps, each /64 holding
        // fewer than the player, who keeps what the crowd left them. Of the kinds that keep too many to fill by calls,
        // nearly all is there already, from three /48s of over 11,000 /64s each, three logs from each.
        Clock::Idle(1h);
        const std::int64_t playersBefore = kept(players);
        int slash64s = 3 * static_cast<int>(pool.Kept) / 2;
        if (pool.Before > 0) {
            Server.reset();
            Storage.Execute("DELETE FROM logs WHERE kind = ? AND origin NOT IN "
                            "(SELECT origin FROM logs WHERE kind = ? AND sender = ?)",
                            {pool.Kind, pool.Kind, players.front()});
            Storage.Execute("WITH RECURSIVE item(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM item WHERE n < 99599) "
                            "INSERT INTO logs SELECT ?1, n + 1000000, 0, 'flood', '{}', "
                            "printf('%032x%032x', n % 3, n / 3 % 11200) FROM item",
                            {pool.Kind});
            Server.emplace(Settings, Storage);
            slash64s = 400;
        }
        for (int network = 0; network < 4; ++network) {
            for (int origin = 0; origin < (network == 0 ? slash64s : slash64s / 8); ++origin) {
                pool.Send(*this, fmt::format("2001:db8:{:x}:{:x}::9", 0xa0 + network, origin), 1);
            }
        }
        EXPECT_EQ(rowsOfKind(), pool.Kept) << pool.Kind;
        EXPECT_EQ(kept(players), playersBefore)
            << pool.Kind << " after a flood from " << slash64s << " /64s of one /48";
    }
}

TEST_F(BoundsTest, AnAccountRecordsNoMoreWinsThanMatchesCanBePlayed)
{
    const User player = SignUp();
    const Installation game = Install();
    const auto win = [&] {
        return Log(game, "score",
                   {{"success", true},
                    {"game_type", 0},
                    {"time", 1000},
                    {"fireb_id", player.ID},
                    {"player_name", "Ann"},
                    {"registerid", Checks.OfScore(0, true, 1000)}},
                   player);
    };
    const auto wins = [&] {
        const Json board = Call("POST /game/pipstone/get/leaderboard",
                                {{"time_span", "daily"}, {"uid", player.ID}, {"type", "wins"}}, game.Headers);
        return board["leaderboard"].at(0)["wins"].get<int>();
    };
    int taken = 0;
    for (int match = 0; match < 300; ++match) {
        taken += win() ? 1 : 0;
    }
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(wins(), 3);
    Clock::Idle(2min);
    EXPECT_TRUE(win());
    EXPECT_FALSE(win());
    EXPECT_EQ(wins(), 4);
}

/// A request that a caller may make only so often, and what makes it once more.
struct Limited {
    const char* Request;
    std::function<std::function<ServerReply()>(BoundsTest&)> Caller;
    /// Between the calls, for a request that a shorter limit would refuse first.
    Seconds Pause{};
};

/// A new player's game, sending the score log of a match that it lost or won.
std::function<ServerReply()> ScoreLogger(BoundsTest& test, bool isWin)
{
    return [&test, isWin, game = test.Install(), player = test.SignUp()] {
        std::map<std::string, std::string> headers = game.Headers;
        headers["x-id-token"] = player.IdToken;
        return test.Answer("POST /game/pipstone/log/score", ScoreOf(test, player, isWin), headers);
    };
}

const std::vector<Limited> Refusals = {
    {"registrations from one address past a day's",
     [](BoundsTest& test) {
         return [&test] {
             return test.Answer("POST /auth/registerdevice/", {{"device_udid", SecureRandomHex(8)}}, {},
                                "203.0.113.20");
         };
     },
     1s},
    {"round logs",
     [](BoundsTest& test) {
         return [&test, game = test.Install()] {
             return test.Answer("POST /game/pipstone/log/seedrecord", {{"seed", 1}}, game.Headers);
         };
     }},
    {"ad-request logs",
     [](BoundsTest& test) {
         return [&test, game = test.Install()] {
             return test.Answer("POST /game/pipstone/log/adrequests", {{"requests", Json::array()}}, game.Headers);
         };
     }},
    {"score logs", [](BoundsTest& test) { return ScoreLogger(test, false); }},
    {"online wins", [](BoundsTest& test) { return ScoreLogger(test, true); }},
    {"problem reports",
     [](BoundsTest& test) {
         return [&test, player = test.SignUp()] {
             return test.Answer("POST /reportLog", "data=%7B%22Log%22%3A%22a%22%7D",
                                {{"authorization", "x-token " + player.IdToken}});
         };
     }},
};

TEST_F(BoundsTest, EveryRefusalOfTooManyRequestsSaysWhenTheSameRequestIsTaken)
{
    for (const Limited& limited : Refusals) {
        Clock::Idle(1h);
        const std::function<ServerReply()> call = limited.Caller(*this);
        ServerReply reply;
        for (int count = 0; count < 1000 && reply.Status != ReplyStatus::TooManyRequests; ++count) {
            Clock::Idle(limited.Pause);
            reply = call();
            ASSERT_THAT(reply.Status, testing::AnyOf(ReplyStatus::Ok, ReplyStatus::TooManyRequests)) << reply.Body;
        }
        ASSERT_EQ(reply.Status, ReplyStatus::TooManyRequests) << limited.Request;
        if (!reply.RetryAfter) {
            ADD_FAILURE() << limited.Request << " says nothing of when";
            continue;
        }
        // A second sooner it is refused again, and then taken.
        Clock::Idle(std::chrono::seconds(*reply.RetryAfter - 1));
        EXPECT_EQ(call().Status, ReplyStatus::TooManyRequests) << limited.Request;
        Clock::Idle(1s);
        EXPECT_EQ(call().Status, ReplyStatus::Ok) << limited.Request;
    }
}

TEST_F(BoundsTest, APlayersOwnLinksPushOutOnlyTheirOwnOldestAndOneAskedForAgainStays)
{
    Storage.Execute("CREATE TABLE links (code TEXT PRIMARY KEY, link TEXT NOT NULL UNIQUE)");
    Storage.Execute("INSERT INTO links VALUES ('older', 'pipstone://link/room=OLDER')");
    // The links from before they had a maker are kept once the server opens its file again.
    const Database restarted(Folder.Path() + "/pipstone.db");
    const auto code = [](const Json& answer) {
        const std::string link = answer.value("shortLink", "");
        return link.substr(link.rfind('/') + 1);
    };
    const auto resolved = [&](const std::string& code) { return Call("GET /l/" + code, ""); };

    const User ann = SignUp();
    const User bob = SignUp();
    const Json invitation = {{"link", "pipstone://link/invite=ANN"}};
    const std::string annsInvitation = code(CallAs(ann, "POST /links", invitation));
    const std::string bobsCopy = code(CallAs(bob, "POST /links", invitation));
    const std::string annsFirstRoom = code(CallAs(ann, "POST /links", {{"link", "pipstone://link/room=FIRST"}}));
    for (int room = 0; room < 300; ++room) {
        Clock::Idle(2s);
        CallAs(ann, "POST /links", {{"link", "pipstone://link/room=" + std::to_string(room)}});
        if (room % 50 == 0) {
            EXPECT_EQ(code(CallAs(ann, "POST /links", invitation)), annsInvitation);
        }
    }
    EXPECT_EQ(resolved(annsInvitation), "pipstone://link/invite=ANN");
    EXPECT_EQ(resolved(bobsCopy), "pipstone://link/invite=ANN");
    EXPECT_EQ(resolved("older"), "pipstone://link/room=OLDER");
    EXPECT_NE(resolved(annsFirstRoom), "pipstone://link/room=FIRST");
}

} // namespace
} // namespace Pipstone
