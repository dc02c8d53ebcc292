#include "base/Files.h"
#include "base/Folders.h"
#include "base/Hash.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "server/BackendTest.h"
#include "server/ServerSettings.h"
#include "server/accounts/PasswordHasher.h"
#include "server/accounts/SignInService.h"
#include "server/storage/Database.h"
#include "support/HeldHashing.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

using SignInTest = BackendTest;

Json Credentials(const std::string& email, const std::string& password)
{
    return {{"email", email}, {"password", password}};
}

TEST_F(SignInTest, AnAccountAndItsTokensSurviveAKill)
{
    const User ann = SignUp("Ann");
    Identity("update", {{"idToken", ann.IdToken}, {"displayName", "Ann'); DROP TABLE accounts; --"}});
    Server.Kill();
    Server.Start();

    EXPECT_EQ(Identity("signInWithPassword", Credentials("ANN@example.org", "secret"))["localId"], ann.ID);
    Json renewed = Parsed(Call("POST /securetoken.googleapis.com/v1/token?key=K",
                               "grant_type=refresh_token&refresh_token=" + ann.RefreshToken));
    EXPECT_EQ(renewed["user_id"], ann.ID);
    EXPECT_EQ(Identity("lookup", {{"idToken", renewed["id_token"]}})["users"][0]["displayName"],
              "Ann'); DROP TABLE accounts; --");

    const std::string file = Server.DataFolder() + "/pipstone.db";
    EXPECT_THAT(*ReadWholeFile(file) + ReadWholeFile(file + "-wal").value_or(""), testing::HasSubstr("$argon2id$"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms{0600});
}

/// The address of a device's account, which holds the device's identifier.
const std::string DeviceIdentifier = "5f3c0ffee0ddba11deadbeefcafe4242";
const std::string DeviceEmail = DeviceIdentifier + "@devices.example";

/// Whether the server's files hold the identifier anywhere, free space included.
bool FilesHoldTheIdentifier(const TestServer& server)
{
    const std::string file = server.DataFolder() + "/pipstone.db";
    const std::string bytes = ReadWholeFile(file).value_or("") + ReadWholeFile(file + "-wal").value_or("");
    return bytes.find(DeviceIdentifier) != std::string::npos;
}

TEST_F(SignInTest, ADevicesIdentifierIsNeitherKeptNorAnswered)
{
    std::string answers;
    const auto call = [&](std::string_view route, const Json& body) {
        const WireReply reply = Call(route, body.is_string() ? std::string(body) : body.dump(),
                                     "X-DEVICE-ID: " + DeviceIdentifier + "\r\n");
        answers += reply.Headers + reply.Body;
        return Parsed(reply);
    };
    const std::string action = "POST /identitytoolkit.googleapis.com/v1/accounts:";
    const Json signedUp = call(action + "signUp?key=K", Credentials(DeviceEmail, "secret"));
    const std::string idToken = signedUp["idToken"];
    EXPECT_EQ(call(action + "signInWithPassword?key=K", Credentials(DeviceEmail, "secret"))["localId"],
              signedUp["localId"]);
    call("POST /securetoken.googleapis.com/v1/token?key=K",
         Json("grant_type=refresh_token&refresh_token=" + std::string(signedUp["refreshToken"])));
    call(action + "update?key=K", {{"idToken", idToken}, {"displayName", "Ann"}});
    EXPECT_EQ(call(action + "lookup?key=K", {{"idToken", idToken}})["users"][0]["displayName"], "Ann");
    const Json social = call("POST /social/login", {{"name", "Otter"}, {"passphrase", "open sesame"}});
    call(action + "signInWithIdp?key=K",
         {{"postBody", "access_token=" + std::string(social["access_token"])}, {"idToken", idToken}});
    call("POST /auth/registerdevice/", {{"device_udid", DeviceIdentifier}});

    EXPECT_EQ(answers.find(DeviceIdentifier), std::string::npos);
    EXPECT_FALSE(FilesHoldTheIdentifier(Server));
    Server.Kill();
    EXPECT_FALSE(FilesHoldTheIdentifier(Server));
}

TEST_F(SignInTest, TheAddressesThatAnOlderServerKeptGoAtStartAndTheirDevicesStillSignIn)
{
    const Json signedUp = Identity("signUp", Credentials(DeviceEmail, "secret"));
    const User ann = SignUp("Ann");
    Server.Kill();
    {
        // As an older server kept them: the address itself, and proofs by device. One started on the file after a
        // newer one may have made an account again for an address that is a digest already.
        Database database(Server.DataFolder() + "/pipstone.db");
        database.Execute("UPDATE accounts SET login = ? WHERE id = ?",
                         {"email:" + DeviceEmail, std::string(signedUp["localId"])});
        database.Execute("INSERT INTO accounts (id, login, password_hash, display_name, created) "
                         "SELECT 'again', 'email:ann@example.org', password_hash, '', created "
                         "FROM accounts WHERE id = ?",
                         {ann.ID});
        database.Execute("DROP TABLE proven_accounts");
        database.Execute("CREATE TABLE proven_accounts (device TEXT, account TEXT, PRIMARY KEY (device, account))");
        database.Execute("INSERT INTO proven_accounts VALUES ('a device', ?)", {std::string(signedUp["localId"])});
    }
    ASSERT_TRUE(FilesHoldTheIdentifier(Server));
    Server.Start();

    EXPECT_FALSE(FilesHoldTheIdentifier(Server));
    EXPECT_EQ(Identity("signInWithPassword", Credentials(ToUpper(DeviceEmail), "secret"))["localId"],
              signedUp["localId"]);
    EXPECT_EQ(Identity("signUp", Credentials(DeviceEmail, "another"))["error"]["message"], "EMAIL_EXISTS");
    EXPECT_EQ(Identity("signInWithPassword", Credentials("ann@example.org", "secret"))["localId"], ann.ID);
    Server.Kill();
    Server.Start();
    EXPECT_EQ(Identity("signInWithPassword", Credentials(DeviceEmail, "secret"))["localId"], signedUp["localId"]);
}

TEST_F(SignInTest, RefusesWithTheReason)
{
    const User ann = SignUp("Ann");
    const std::vector<std::tuple<std::string, Json, std::string>> cases = {
        {"signUp", Credentials("ann@example.org", "another"), "EMAIL_EXISTS"},
        {"signUp", Credentials("nobody", "secret"), "INVALID_EMAIL"},
        {"signUp", Credentials("bob@example.org", "short"), "WEAK_PASSWORD"},
        {"signUp", {{"email", 7}}, "INVALID_JSON"},
        {"signInWithPassword", Credentials("bob@example.org", "secret"), "EMAIL_NOT_FOUND"},
        {"signInWithPassword", Credentials("ann@example.org", ""), "INVALID_PASSWORD"},
        {"lookup", {{"idToken", ann.IdToken + "A"}}, "INVALID_ID_TOKEN"},
        {"update", {{"idToken", ann.RefreshToken}}, "INVALID_ID_TOKEN"},
        {"signInWithIdp", {{"postBody", "access_token=" + ann.IdToken}}, "INVALID_IDP_RESPONSE"},
    };
    for (const auto& [action, body, reason] : cases) {
        EXPECT_EQ(Identity(action, body)["error"]["message"], reason) << action;
    }

    const TestServer other;
    EXPECT_EQ(WireClient(other.Port())
                  .Request("GET /getUserInfo", "", "Authorization: x-token " + ann.IdToken + "\r\n")
                  .Status,
              401);
}

/// Gives each account the login that a server from before made for the address, spaces and all, in a file as that
/// server left it.
void KeepUnderAddressesFromBefore(TestServer& server, const std::vector<std::pair<std::string, Json>>& accounts)
{
    server.Kill();
    {
        Database older(server.DataFolder() + "/pipstone.db");
        for (const auto& [address, account] : accounts) {
            older.Execute("UPDATE accounts SET login = ? WHERE id = ?",
                          {"email-sha256:" + ToHex(Sha256(address)), std::string(account["localId"])});
        }
        older.Execute("DROP TABLE IF EXISTS logins_from_before");
    }
    server.Start();
}

TEST_F(SignInTest, AnAddressIsTheSameWithSpacesAroundIt)
{
    const Json first = Identity("signUp", Credentials("d@example.org", "secret"));
    EXPECT_EQ(Identity("signUp", Credentials(" d@example.org", "another"))["error"]["message"], "EMAIL_EXISTS");
    EXPECT_EQ(Identity("signInWithPassword", Credentials(" D@example.org ", "secret"))["localId"], first["localId"]);

    // One made before addresses were compared so was kept under the address with its spaces, and still signs in.
    const Json older = Identity("signUp", Credentials("e@example.org", "secret"));
    KeepUnderAddressesFromBefore(Server, {{" e@example.org", older}});
    EXPECT_EQ(Identity("signInWithPassword", Credentials(" e@example.org", "secret"))["localId"], older["localId"]);
    EXPECT_EQ(Identity("signUp", Credentials(" e@example.org", "another"))["error"]["message"], "EMAIL_EXISTS");
}

TEST_F(SignInTest, AnOlderAccountWithSpacesInItsAddressStaysWithItsOwner)
{
    // Made before addresses were compared without their spaces: "e@example.org " alone, and " d@example.org" beside
    // "d@example.org".
    const Json spaced = Identity("signUp", Credentials("e@example.org", "spaced"));
    const Json plain = Identity("signUp", Credentials("d@example.org", "plainly"));
    const Json beside = Identity("signUp", Credentials("d2@example.org", "beside"));
    KeepUnderAddressesFromBefore(Server, {{"e@example.org ", spaced}, {" d@example.org", beside}});
    const auto signIn = [&](const std::string& address, const std::string& password) {
        return Json(Identity("signInWithPassword", Credentials(address, password)).value("localId", ""));
    };

    EXPECT_EQ(signIn(" d@example.org", "beside"), beside["localId"]);
    EXPECT_EQ(signIn("d@example.org", "plainly"), plain["localId"]);
    EXPECT_EQ(Identity("signUp", Credentials(" d@example.org", "another"))["error"]["message"], "EMAIL_EXISTS");

    // Once its owner has signed in, the address without its spaces is theirs too, and nobody else's.
    EXPECT_EQ(signIn("e@example.org ", "spaced"), spaced["localId"]);
    EXPECT_EQ(Identity("signUp", Credentials("e@example.org", "stranger"))["error"]["message"], "EMAIL_EXISTS");
    EXPECT_EQ(signIn("E@example.org", "spaced"), spaced["localId"]);
    EXPECT_EQ(signIn("e@example.org ", "spaced"), spaced["localId"]);

    // Nor can a stranger take the address without its spaces before the owner has ever signed in, whatever spaces
    // were kept around it, also after a restart.
    const std::vector<std::string> spacedAddresses = {"f@example.org ", "\tg@example.org\r\n", "  h@example.org\n",
                                                      "\xc2\xa0i@example.org"};
    std::vector<std::pair<std::string, Json>> owners;
    for (const std::string& address : spacedAddresses) {
        owners.emplace_back(address, Identity("signUp", Credentials(std::string(Trim(address)), "owner's")));
    }
    KeepUnderAddressesFromBefore(Server, owners);
    const Json unspaced = Identity("signUp", Credentials("j@example.org", "newcomer"));
    for (int start = 0; start < 2; ++start) {
        for (const auto& [address, owner] : owners) {
            for (const std::string& taken : {std::string(Trim(address)), " " + std::string(Trim(address))}) {
                EXPECT_EQ(Identity("signUp", Credentials(taken, "stranger"))["error"]["message"], "EMAIL_EXISTS")
                    << taken;
            }
        }
        Server.Kill();
        Server.Start();
    }
    for (const auto& [address, owner] : owners) {
        EXPECT_EQ(signIn(address, "owner's"), owner["localId"]);
        EXPECT_EQ(signIn(std::string(Trim(address)), "owner's"), owner["localId"]);
    }
    EXPECT_EQ(signIn("j@example.org", "newcomer"), unspaced["localId"]);
}

TEST_F(SignInTest, AnAccountFromBeforeAddressesWereDigestsKeepsItsAddressWhateverWhiteSpaceWasAroundIt)
{
    // As the oldest servers kept them: "email:" and the address in lower case, spaces and all, here of any kind and
    // length, and " d@example.org" beside "d@example.org".
    const std::vector<std::string> spaced = {"e@example.org    ", "\u2003F@example.org", " \tg@example.org\r\n",
                                             "\u3000\u00a0h@example.org \u2028", "\u00a0 d@example.org"};
    std::vector<std::pair<std::string, Json>> owners;
    for (const std::string& address : spaced) {
        const std::string madeAs = "made" + std::to_string(owners.size()) + "@example.org";
        owners.emplace_back(address, Identity("signUp", Credentials(madeAs, "owner's")));
    }
    const Json plain = Identity("signUp", Credentials("d@example.org", "plainly"));
    Server.Kill();
    {
        Database older(Server.DataFolder() + "/pipstone.db");
        for (const auto& [address, owner] : owners) {
            older.Execute("UPDATE accounts SET login = ? WHERE id = ?",
                          {"email:" + ToLower(address), std::string(owner["localId"])});
        }
        older.Execute("UPDATE accounts SET login = 'email:d@example.org' WHERE id = ?",
                      {std::string(plain["localId"])});
        older.Execute("DROP TABLE IF EXISTS logins_from_before");
    }
    Server.Start();
    const auto signIn = [&](const std::string& address, const std::string& password) {
        return Json(Identity("signInWithPassword", Credentials(address, password)).value("localId", ""));
    };

    for (int start = 0; start < 2; ++start) {
        for (const auto& [address, owner] : owners) {
            for (const std::string& taken : {std::string(Trim(address)), " " + ToUpper(Trim(address)) + "\t"}) {
                EXPECT_EQ(Identity("signUp", Credentials(taken, "stranger"))["error"]["message"], "EMAIL_EXISTS")
                    << taken;
            }
        }
        Server.Kill();
        Server.Start();
    }
    for (const auto& [address, owner] : owners) {
        EXPECT_EQ(signIn(address, "owner's"), owner["localId"]) << address;
        if (address.find("d@") == std::string::npos) {
            EXPECT_EQ(signIn(std::string(Trim(address)), "owner's"), owner["localId"]) << address;
        }
    }
    EXPECT_EQ(signIn("d@example.org", "plainly"), plain["localId"]);
}

TEST_F(SignInTest, ASocialNameBelongsToItsFirstPassphraseAndGuessingIsCutOff)
{
    const User first = SignInSocially("Otter", SignUp("Ann"));
    EXPECT_EQ(SignInSocially("OTTER", SignUp("Bob")).ID, first.ID);
    EXPECT_EQ(Identity("lookup", {{"idToken", first.IdToken}})["users"][0]["displayName"], "Ann");

    const auto guess = [&] {
        return Parsed(Call("POST /social/login", R"({"name":"Otter","passphrase":"a guess"})"))["error"]["message"];
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        EXPECT_EQ(guess(), "INVALID_PASSWORD");
    }
    EXPECT_EQ(guess(), "TOO_MANY_ATTEMPTS_TRY_LATER");
}

struct StrictSignInTest : BackendTest {
    StrictSignInTest() : BackendTest({"TokenSeconds=0", "SignInsPerMinute=1"}) {}
};

TEST_F(StrictSignInTest, TokensExpireAndAnAddressCannotTalkItselfIntoMoreAttempts)
{
    EXPECT_EQ(CallAs(SignUp("Ann"), "GET /getUserInfo").Status, 401);
    const WireReply refused = Call("POST /social/login", "{}", "X-Forwarded-For: 192.0.2.1\r\n");
    EXPECT_THAT(refused.Body, testing::HasSubstr("TOO_MANY"));
    // When the address has its attempt again.
    EXPECT_THAT(refused.Headers, testing::ContainsRegex("Retry-After: [1-6]?[0-9]\r\n"));
}

/// The sign-in routes inside the test, on a stepped clock, for callers at any address. The test runs what the hashing
/// threads post, and can hold them inside the hashing, which is otherwise at once.
class GuessingTest : public testing::Test {
protected:
    static constexpr const char* Owner = "203.0.113.9";
    static constexpr int Threads = 2;

    GuessingTest() { EXPECT_EQ(Ask("signUp", "secret", Owner), ""); }
    ~GuessingTest() override
    {
        Release();
        EndRun();
    }

    using Headers = std::map<std::string, std::string>;

    /// The answer, or a refusal with the reason `NO_ANSWER` when none comes.
    Json Answer(const std::string& action, const std::string& password, const std::string& address,
                const std::string& email = "ann@example.org", const Headers& headers = {})
    {
        const auto reply = Send(action, password, address, email, headers);
        if (!AwaitAnswers({reply})) {
            return {{"error", {{"message", "NO_ANSWER"}}}};
        }
        return Json::parse((*reply)->Body);
    }
    /// The reason for the refusal, or the empty text when the password was right.
    std::string Ask(const std::string& action, const std::string& password, const std::string& address,
                    const std::string& email = "ann@example.org", const Headers& headers = {})
    {
        return Answer(action, password, address, email, headers).value("/error/message"_json_pointer, "");
    }
    std::string SignIn(const std::string& password, const std::string& address, const Headers& headers = {})
    {
        return Ask("signInWithPassword", password, address, "ann@example.org", headers);
    }

    /// The headers of a game that names its device, and shows the pass that the device was given, if any.
    static Headers OnDevice(const std::string& deviceID, const std::string& pass = "")
    {
        return {{"x-device-id", deviceID}, {"x-device-pass", pass}};
    }

    /// A stranger's address that has not been seen before.
    std::string NewAddress()
    {
        ++m_Addresses;
        return fmt::format("198.18.{}.{}", m_Addresses / 256, m_Addresses % 256);
    }

    /// How the server knows the strangers who fill the hashing line.
    enum class Strangers {
        Unrecognised,
        /// Half of them show a pass, from a few devices, and half sign in from a few addresses that they signed in
        /// from before: each of them passes for their account's owner.
        AsOwners,
    };

    /// Holds the hashing threads with strangers' checks of their own passwords, and lets as many more wait as may.
    /// Their answers are kept, for `EmptyTheHashingLine`.
    void FillTheHashingLine(Strangers strangers = Strangers::Unrecognised)
    {
        constexpr int Count = 600;
        constexpr int Places = 30;
        const auto email = [](int stranger) { return fmt::format("stranger{}@example.org", stranger); };
        const auto place = [](int stranger) { return (stranger / 2) % Places; };
        const auto floodAddress = [&](int stranger) { return fmt::format("192.0.2.{}", place(stranger)); };
        const int first = m_Strangers;
        m_Strangers += Count;
        std::vector<Headers> headers(Count);
        for (int stranger = first; stranger < m_Strangers; ++stranger) {
            const bool onDevice = strangers == Strangers::AsOwners && stranger % 2 == 0;
            const Headers device = onDevice ? OnDevice(fmt::format("stranger-device-{}", place(stranger))) : Headers{};
            const Json answer = Answer("signUp", "secret", NewAddress(), email(stranger), device);
            ASSERT_FALSE(answer.contains("error")) << answer;
            if (onDevice) {
                headers[stranger - first] = OnDevice(device.at("x-device-id"), answer.value("devicePass", ""));
            } else if (strangers == Strangers::AsOwners) {
                ASSERT_EQ(Ask("signInWithPassword", "secret", floodAddress(stranger), email(stranger)), "");
            }
        }
        Hashing().Hold(HeldHashing::Holds::Everything);
        for (int stranger = first; stranger < m_Strangers; ++stranger) {
            // Once each thread holds a check, the line only grows.
            if (stranger == first + Threads) {
                ASSERT_TRUE(Hashing().AwaitThat([](int held) { return held == Threads; }));
            }
            const bool atKnownAddress = strangers == Strangers::AsOwners && stranger % 2 == 1;
            Reply reply = Send("signInWithPassword", "secret", atKnownAddress ? floodAddress(stranger) : NewAddress(),
                               email(stranger), headers[stranger - first]);
            if (reply->has_value()) {
                EXPECT_GE((*reply)->RetryAfter.value_or(0), 1) << "A refusal should say when the line has room";
                return;
            }
            m_StrangersChecks.push_back(std::move(reply));
        }
        FAIL() << "The hashing line took every check";
    }

    /// Lets the held hashing go on, and hashes at once from now on.
    void Release() { Hashing().Hold(HeldHashing::Holds::Nothing); }
    /// Ends the server's run and starts another on the same file.
    void Restart()
    {
        Release();
        m_StrangersChecks.clear();
        m_Run.reset();
        m_Run = std::make_unique<Run>(m_Folder.Path() + "/pipstone.db", m_Settings);
    }
    /// Releases the hashing, and waits until the threads have taken every check that waited in the line, however
    /// slowly they are given the processor.
    [[nodiscard]] bool EmptyTheHashingLine()
    {
        Release();
        return AwaitAnswers(m_StrangersChecks);
    }
    /// Whether the strangers' checks that waited all got in.
    bool StrangersGotIn() const
    {
        return std::ranges::all_of(m_StrangersChecks, [](const Reply& reply) { return Reason(reply).empty(); });
    }

    using Reply = std::shared_ptr<std::optional<ServerReply>>;

    /// The answer, once it comes.
    Reply Send(const std::string& action, const std::string& password, const std::string& address,
               const std::string& email, const Headers& headers)
    {
        auto reply = std::make_shared<std::optional<ServerReply>>();
        m_Run->Routes.Handle({.Method = "POST",
                              .Path = "/identitytoolkit.googleapis.com/v1/accounts:" + action,
                              .Headers = headers,
                              .Body = Credentials(email, password).dump(),
                              .CallerAddress = address},
                             [reply](ServerReply answer) { *reply = std::move(answer); });
        return reply;
    }
    /// The reason for the refusal in an answer that has come.
    static std::string Reason(const Reply& reply)
    {
        return Json::parse((*reply)->Body).value("/error/message"_json_pointer, "");
    }
    bool AwaitAnswers(const std::vector<Reply>& replies)
    {
        return Hashing().AwaitThat(
            [&](int) { return std::ranges::all_of(replies, [](const Reply& reply) { return reply->has_value(); }); });
    }

private:
    /// The settings of a run that starts now, in the folder.
    static ServerSettings StartRun(const std::string& folder)
    {
        Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks());
        SetDataFolder(folder);
        return ServerSettings::Load({});
    }

    /// What a restart of the server makes anew.
    struct Run {
        Run(const std::string& file, const ServerSettings& settings)
            : Data(file), Keys(Data), Users(Data, Keys), SignIn(Routes, settings, Data, Users, Keys, Hasher)
        {}

        Database Data;
        Tokens Keys;
        Accounts Users;
        Router Routes;
        // Each hash takes 100 ms by the hashing's own clock, so that each of its lines holds 240 checks, and 120
        // beside a full line of the other kind.
        HeldHashing Hashing{HeldHashing::Holds::Nothing, std::chrono::milliseconds(100)};
        PasswordHasher Hasher{Hashing.Function(), Threads, Hashing.Poster(), Hashing.Timer(), Hashing.Network()};
        SignInService SignIn;
    };

    HeldHashing& Hashing() { return m_Run->Hashing; }

    TemporaryFolder m_Folder;
    ServerSettings m_Settings = StartRun(m_Folder.Path());
    std::unique_ptr<Run> m_Run = std::make_unique<Run>(m_Folder.Path() + "/pipstone.db", m_Settings);
    std::vector<Reply> m_StrangersChecks;
    int m_Addresses = 0;
    int m_Strangers = 0;
};

TEST_F(GuessingTest, AStrangersWrongPasswordsKeepOutTheStrangerAndNotTheOwner)
{
    const std::string stranger = NewAddress();
    for (int guess = 0; guess < 10; ++guess) {
        EXPECT_EQ(SignIn("a guess", stranger), "INVALID_PASSWORD");
    }
    EXPECT_EQ(SignIn("secret", stranger), "TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(SignIn("secret", "198.51.100.7"), "");
}

TEST_F(GuessingTest, GuessingFromEverNewAddressesTakesHoursAndTheOwnerWaitsSeconds)
{
    for (int guess = 0; guess < 100 && SignIn("a guess", NewAddress()) == "INVALID_PASSWORD"; ++guess) {
    }
    for (int retry = 0; retry < 12; ++retry) {
        EXPECT_EQ(SignIn("secret", Owner), "TOO_MANY_ATTEMPTS_TRY_LATER");
    }
    Clock::Idle(8s);
    EXPECT_EQ(SignIn("secret", Owner), "");

    int guesses = 0;
    const Seconds start = Clock::RealTime();
    while (guesses < 1000 && Clock::RealTime() - start < 24h) {
        if (SignIn("a guess", NewAddress()) == "INVALID_PASSWORD") {
            ++guesses;
        } else {
            Clock::Idle(2s);
        }
    }
    EXPECT_EQ(guesses, 1000);
    EXPECT_GT(Clock::RealTime() - start, 2h);
}

TEST_F(GuessingTest, StrangersCannotKeepTheOwnerOutWhereTheOwnerHasSignedInBefore)
{
    EXPECT_EQ(SignIn("secret", Owner), "");
    int guesses = 0;
    int ownerRefusals = 0;
    // Ten minutes: a stranger from a new address every 100 ms, the owner every 3 s.
    for (int step = 1; step <= 6000; ++step) {
        Clock::Idle(100ms);
        if (SignIn("a guess", NewAddress()) == "INVALID_PASSWORD") {
            ++guesses;
        }
        if (step % 30 == 0 && SignIn("secret", Owner) != "") {
            ++ownerRefusals;
        }
    }
    EXPECT_EQ(ownerRefusals, 0);
    // The strangers keep the account's allowance empty and get no more out of it than ever: 20 at once, then one
    // every 8 s.
    EXPECT_THAT(guesses, testing::AllOf(testing::Ge(20 + 590 / 8), testing::Le(20 + 600 / 8)));
}

TEST_F(GuessingTest, AnOwnerWhoTriesWhileTheHashingLineIsFullGetsInOnceItEmpties)
{
    FillTheHashingLine();
    for (int retry = 0; retry < 10; ++retry) {
        EXPECT_EQ(SignIn("secret", Owner), "TOO_MANY_ATTEMPTS_TRY_LATER");
    }
    ASSERT_TRUE(EmptyTheHashingLine()) << "The strangers' checks were not all answered";
    EXPECT_EQ(SignIn("secret", Owner), "");
}

TEST_F(GuessingTest, StrangersGuessingFromManyAddressesCannotKeepTheOwnersDeviceOutWhereverItConnects)
{
    const std::string pass = Answer("signInWithPassword", "secret", Owner, "ann@example.org", OnDevice("Owner-Device"))
                                 .value("devicePass", "");
    EXPECT_EQ(Ask("signUp", "secret", NewAddress(), "mallory@example.org", OnDevice("owner-device")), "");
    const std::string strangersOwnPass =
        Answer("signInWithPassword", "secret", NewAddress(), "mallory@example.org", OnDevice("owner-device"))
            .value("devicePass", "");

    std::vector<std::string> strangers(20);
    std::ranges::generate(strangers, [&] { return NewAddress(); });
    int ownerRefusals = 0;
    // Three minutes: each stranger guesses once a second, and the owner's device signs in every 2 s from a new
    // address.
    for (int step = 1; step <= 1800; ++step) {
        Clock::Idle(100ms);
        if (step % 10 == 0) {
            for (const std::string& stranger : strangers) {
                SignIn("a guess", stranger);
            }
        }
        if (step % 20 == 5 && SignIn("secret", NewAddress(), OnDevice("owner-device", pass)) != "") {
            ++ownerRefusals;
        }
    }
    EXPECT_EQ(ownerRefusals, 0);

    // The strangers keep the account's allowance empty. Naming the owner's device does not get them past it, with no
    // pass, with a pass that the device was given for another account, or with the owner's pass on another device.
    for (const std::string& stranger : strangers) {
        SignIn("a guess", stranger);
    }
    for (const auto& claim :
         {OnDevice("owner-device"), OnDevice("owner-device", strangersOwnPass), OnDevice("another-device", pass)}) {
        EXPECT_EQ(SignIn("secret", NewAddress(), claim), "TOO_MANY_ATTEMPTS_TRY_LATER");
    }
}

TEST_F(GuessingTest, AnAccountTakesNoMoreSignInsThanAPersonMakes)
{
    int signIns = 0;
    // A sign-in every 400 ms from an ever new address for two minutes, with the right password.
    for (int attempt = 0; attempt < 300; ++attempt) {
        Clock::Idle(400ms);
        if (SignIn("secret", NewAddress()) == "") {
            ++signIns;
        }
    }
    // 30 at once, then one every 2 s.
    EXPECT_THAT(signIns, testing::AllOf(testing::Ge(30 + 59), testing::Le(30 + 60)));
}

TEST_F(GuessingTest, ARefusalSaysWhenTheCallerWouldBeLetIn)
{
    const std::string shared = NewAddress();
    int accounts = 0;
    const auto signUp = [&] {
        return Send("signUp", "secret", shared, fmt::format("player{}@example.org", accounts++), {});
    };
    const auto guess = [&] { return Send("signInWithPassword", "wrong", shared, "ann@example.org", {}); };
    const auto refused = [&](const Reply& reply) {
        return AwaitAnswers({reply}) && Reason(reply) == "TOO_MANY_ATTEMPTS_TRY_LATER";
    };
    /// The time that a refusal names, after which the attempt is let in, and not a second earlier.
    const auto toldTime = [&](const std::function<Reply()>& attempt) {
        const Reply reply = attempt();
        EXPECT_TRUE(refused(reply));
        const int told = (*reply)->RetryAfter.value_or(0);
        Clock::Idle(Seconds(told - 1));
        EXPECT_TRUE(refused(attempt())) << "A second early, of " << told;
        Clock::Idle(1s);
        EXPECT_FALSE(refused(attempt())) << "After " << told;
        return told;
    };

    // New accounts at once spend the address's attempts, which come back one a second, and its new accounts, which
    // come back one a minute. A new account waits for both.
    for (int player = 0; player < 60; ++player) {
        ASSERT_FALSE(refused(signUp()));
    }
    EXPECT_EQ(toldTime(guess), 1);
    EXPECT_NEAR(toldTime(signUp), 60, 2);
    // A guesser is told when the account takes a guess from there again: a minute after the tenth.
    Clock::Idle(2s);
    for (int wrong = 0; wrong < 11; ++wrong) {
        AwaitAnswers({guess()});
    }
    EXPECT_NEAR(toldTime(guess), 60, 2);
}

TEST_F(GuessingTest, OthersSigningInToTheirOwnAccountsLeaveTheOwnerAShareOfTheChecking)
{
    const std::string pass = Answer("signInWithPassword", "secret", Owner, "ann@example.org", OnDevice("owner-device"))
                                 .value("devicePass", "");
    // Each of the others passes for an owner, but they come from a few addresses and devices, which take few places
    // in the owners' line between them.
    FillTheHashingLine(Strangers::AsOwners);
    const Reply atKnownAddress = Send("signInWithPassword", "secret", Owner, "ann@example.org", {});
    const Reply onDevice =
        Send("signInWithPassword", "secret", NewAddress(), "ann@example.org", OnDevice("owner-device", pass));
    const Reply elsewhere = Send("signInWithPassword", "secret", NewAddress(), "ann@example.org", {});
    // Only the stranger's way in is full; the owner's checks wait for a thread.
    EXPECT_FALSE(atKnownAddress->has_value());
    EXPECT_FALSE(onDevice->has_value());
    ASSERT_TRUE(elsewhere->has_value());
    EXPECT_EQ(Reason(elsewhere), "TOO_MANY_ATTEMPTS_TRY_LATER");

    ASSERT_TRUE(EmptyTheHashingLine());
    ASSERT_TRUE(AwaitAnswers({atKnownAddress, onDevice}));
    EXPECT_EQ(Reason(atKnownAddress), "");
    EXPECT_EQ(Reason(onDevice), "");
    EXPECT_TRUE(StrangersGotIn());
}

TEST_F(GuessingTest, StrangersAtOneOfTheOwnersAddressesTakeNoneOfTheOwnersPlacesElsewhereAndGiveTheirOwnBack)
{
    const std::string shared = "192.0.2.200";
    EXPECT_EQ(SignIn("secret", Owner), "");
    EXPECT_EQ(SignIn("secret", shared), "");
    FillTheHashingLine();
    std::vector<Reply> guesses(2);
    std::ranges::generate(guesses,
                          [&] { return Send("signInWithPassword", "a guess", shared, "ann@example.org", {}); });
    const Reply owner = Send("signInWithPassword", "secret", Owner, "ann@example.org", {});
    EXPECT_FALSE(owner->has_value()) << "The owner should wait for a thread";
    ASSERT_TRUE(EmptyTheHashingLine());
    ASSERT_TRUE(AwaitAnswers(guesses));
    ASSERT_TRUE(AwaitAnswers({owner}));
    EXPECT_EQ(Reason(guesses[0]), "INVALID_PASSWORD");
    EXPECT_EQ(Reason(owner), "");

    // The wrong passwords gave their places back, so the owner at the shared address has them again.
    FillTheHashingLine();
    std::vector<Reply> owners(2);
    std::ranges::generate(owners, [&] { return Send("signInWithPassword", "secret", shared, "ann@example.org", {}); });
    EXPECT_FALSE(owners[0]->has_value());
    EXPECT_FALSE(owners[1]->has_value());
    ASSERT_TRUE(EmptyTheHashingLine());
    ASSERT_TRUE(AwaitAnswers(owners));
    EXPECT_EQ(Reason(owners[1]), "");
}

TEST_F(GuessingTest, TheOwnersLatestFourAddressesOutlastARestart)
{
    EXPECT_EQ(SignIn("secret", Owner), "");
    std::vector<std::string> latest(4);
    std::ranges::generate(latest, [&] { return NewAddress(); });
    for (const std::string& address : latest) {
        EXPECT_EQ(SignIn("secret", address), "");
    }
    Restart();
    for (int guess = 0; guess < 100 && SignIn("a guess", NewAddress()) == "INVALID_PASSWORD"; ++guess) {
    }
    EXPECT_EQ(SignIn("secret", NewAddress()), "TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(SignIn("secret", Owner), "TOO_MANY_ATTEMPTS_TRY_LATER") << "The fifth latest address is forgotten";
    for (const std::string& address : latest) {
        EXPECT_EQ(SignIn("secret", address), "") << address;
    }
}

} // namespace
} // namespace Pipstone
