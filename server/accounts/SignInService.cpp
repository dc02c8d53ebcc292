#include "server/accounts/SignInService.h"

#include "base/JsonValue.h"
#include "base/Text.h"
#include "server/ServerSettings.h"
#include "server/accounts/PasswordHasher.h"

#include <algorithm>
#include <iterator>

namespace Pipstone {
namespace {

constexpr std::size_t MinPasswordLength = 6;
constexpr std::size_t MaxEmailLength = 254;
constexpr std::size_t MinSocialNameLength = 3;
constexpr std::size_t MaxSocialNameLength = 35;
constexpr auto SocialTokenLife = 10min;
constexpr auto RefreshTokenLife = std::chrono::years(10);
constexpr std::string_view TooManyAttempts = "TOO_MANY_ATTEMPTS_TRY_LATER";
/// Wrong passwords that an account takes from one address before it takes one more a minute from there.
constexpr int GuessesFromOneAddress = 10;
/// Wrong passwords that an account takes from anywhere before it takes one more every `AccountGuessSeconds`.
constexpr int GuessesFromAnywhere = 20;
/// The addresses that are remembered for each account, the newest.
constexpr std::size_t KnownAddressesPerAccount = 4;
/// Wrong passwords that an account takes from one of its devices before it takes one more a minute from there.
constexpr int GuessesFromOneDevice = 10;
/// Sign-ins to one account a minute. Far more than a person needs, and more than the wrong passwords that the account
/// takes from anywhere at once, which hold places while they are checked, so that strangers' guesses leave the owner
/// some.
constexpr int SignInsPerAccount = 30;
/// Checks of one account, at one of the places where its owner is recognised, that wait in the owners' line, at once
/// and then one more every so often. Few, so that people who sign in to many accounts of their own over and over
/// cannot fill the owners' line with them.
constexpr int OwnersChecksPerPlace = 2;
constexpr auto OwnersCheckRefill = 5min;
/// Checks from one address, or from one device, that wait in the owners' line, whatever accounts they are for: enough
/// for a household, and few against the length of the line.
constexpr int OwnersChecksPerCaller = 2;
constexpr auto OwnersCallerRefill = 1min;
/// A pass stays good for this long after the sign-in that gave it, and every sign-in gives a new one.
constexpr auto DevicePassLife = std::chrono::days(365);
/// Longer identifiers are not the game's, and name no device.
constexpr std::size_t MaxDeviceIDLength = 128;

/// Every member that one of the sign-in routes reads.
struct SignInBody {
    std::string Email;
    std::string Password;
    std::string IdToken;
    std::optional<std::string> DisplayName;
    std::string PostBody;
    std::string SocialName;
    std::string Passphrase;

    void Describe(JsonArchive& json)
    {
        json.Field("email", Email);
        json.Field("password", Password);
        json.Field("idToken", IdToken);
        json.Field("displayName", DisplayName);
        json.Field("postBody", PostBody);
        json.Field("name", SocialName);
        json.Field("passphrase", Passphrase);
    }
};

void Require(bool condition, std::string_view refusal)
{
    if (!condition) {
        throw Refusal(JsonReply({{"error", {{"code", 400}, {"message", refusal}}}}, ReplyStatus::BadRequest));
    }
}

/// Refuses an attempt that finds an allowance empty, and tells the caller when it has room again.
[[noreturn]] void RefuseFor(int secondsToWait)
{
    ServerReply reply = JsonReply({{"error", {{"code", 400}, {"message", TooManyAttempts}}}}, ReplyStatus::BadRequest);
    reply.RetryAfter = secondsToWait;
    throw Refusal(std::move(reply));
}

SignInBody ReadBody(const ServerRequest& request)
{
    const auto body = TryFromJson<SignInBody>(request.Body);
    Require(body.has_value(), "INVALID_JSON");
    Require(IsPrintable(body->DisplayName.value_or("")), "INVALID_DISPLAY_NAME");
    return *body;
}

bool IsEmail(std::string_view text)
{
    const std::size_t at = text.find('@');
    return text.size() <= MaxEmailLength && at != std::string_view::npos && at > 0 && at + 1 < text.size();
}

/// The address is not kept, and is never answered: that of a device's account holds the device's secret.
Json DescribeUser(const Account& account)
{
    return {{"localId", account.ID}, {"email", ""}, {"displayName", account.DisplayName}};
}

} // namespace

SignInService::SignInService(Router& router, const ServerSettings& settings, Database& database, Accounts& accounts,
                             const Tokens& tokens, PasswordHasher& hasher)
    : m_Settings(settings), m_Accounts(accounts), m_Tokens(tokens), m_Hasher(hasher),
      m_AttemptsByAddress(settings.SignInsPerMinute), m_NewAccountsByAddress(settings.SignInsPerMinute, 1min),
      m_GuessesByAccountAndAddress(GuessesFromOneAddress, 1min),
      m_GuessesByAccount(GuessesFromAnywhere, std::chrono::seconds(settings.AccountGuessSeconds)),
      m_KnownAddresses(database, KnownAddressesPerAccount), m_GuessesByAccountAndDevice(GuessesFromOneDevice, 1min),
      m_SignInsByAccount(SignInsPerAccount, Seconds(1min) / SignInsPerAccount),
      m_OwnersChecksByPlace(OwnersChecksPerPlace, OwnersCheckRefill),
      m_OwnersChecksByAddress(OwnersChecksPerCaller, OwnersCallerRefill),
      m_OwnersChecksByDevice(OwnersChecksPerCaller, OwnersCallerRefill)
{
    const std::string action = "POST /identitytoolkit.googleapis.com/v1/accounts:";
    router.AddDeferred(action + "signUp", std::bind_front(&SignInService::SignUp, this));
    router.AddDeferred(action + "signInWithPassword", std::bind_front(&SignInService::SignInWithPassword, this));
    router.Add(action + "signInWithIdp", std::bind_front(&SignInService::SignInWithIdp, this));
    router.Add(action + "update", std::bind_front(&SignInService::Update, this));
    router.Add(action + "lookup", std::bind_front(&SignInService::Lookup, this));
    router.Add("POST /securetoken.googleapis.com/v1/token", std::bind_front(&SignInService::Refresh, this));
    router.AddDeferred("POST /social/login", std::bind_front(&SignInService::LogInSocially, this));
}

void SignInService::SignUp(const ServerRequest& request, const Responder& respond)
{
    CountAttempt(request.CallerAddress, &m_NewAccountsByAddress);
    const SignInBody body = ReadBody(request);
    Require(IsEmail(Trim(body.Email)), "INVALID_EMAIL");
    Require(!m_Accounts.IsEmailTaken(body.Email), "EMAIL_EXISTS");
    Register({EmailLogin(body.Email), body.Password, body.DisplayName.value_or("")}, CallerOf(request), respond,
             std::bind_front(&SignInService::SignedIn, this));
}

void SignInService::SignInWithPassword(const ServerRequest& request, const Responder& respond)
{
    CountAttempt(request.CallerAddress);
    const SignInBody body = ReadBody(request);
    const std::optional<Account> account = m_Accounts.FindByEmail(body.Email);
    Require(account.has_value(), "EMAIL_NOT_FOUND");
    CheckPassword(*account, body.Password, CallerOf(request), respond, std::bind_front(&SignInService::SignedIn, this));
}

void SignInService::LogInSocially(const ServerRequest& request, const Responder& respond)
{
    CountAttempt(request.CallerAddress);
    const SignInBody body = ReadBody(request);
    const std::string name(Trim(body.SocialName));
    Require(Utf16Length(name) >= MinSocialNameLength && Utf16Length(name) <= MaxSocialNameLength && IsPrintable(name),
            "INVALID_NAME");

    const Welcome welcome = [this, name](const Account& account) {
        const std::string token = m_Tokens.Issue(TokenPurpose::SocialLogin, account.ID, SocialTokenLife);
        return Json{{"access_token", token}, {"user_id", account.ID}, {"name", name}};
    };
    const Caller caller = CallerOf(request);
    if (const std::optional<Account> account = m_Accounts.FindByLogin(SocialLogin(name))) {
        CheckPassword(*account, body.Passphrase, caller, respond, welcome);
    } else {
        Register({.Login = SocialLogin(name), .Password = body.Passphrase}, caller, respond, welcome);
    }
}

ServerReply SignInService::SignInWithIdp(const ServerRequest& request)
{
    const SignInBody body = ReadBody(request);
    const std::string accessToken = FieldOfForm(body.PostBody, "access_token");
    Account account = AccountOf(TokenPurpose::SocialLogin, accessToken, "INVALID_IDP_RESPONSE");
    if (!body.IdToken.empty()) {
        const Account origin = AccountOf(TokenPurpose::Identity, body.IdToken, "INVALID_ID_TOKEN");
        if (origin.ID != account.ID) {
            m_Accounts.AddOrigin(account.ID, origin.ID);
        }
        // The game shows the account's name from now on, and the player should keep theirs.
        if (account.DisplayName.empty()) {
            m_Accounts.SetDisplayName(account, origin.DisplayName);
        }
    }
    // The passphrase was checked for the access token, and the device got its pass then.
    return JsonReply(SignedIn(account));
}

ServerReply SignInService::Update(const ServerRequest& request)
{
    const SignInBody body = ReadBody(request);
    Account account = AccountOf(TokenPurpose::Identity, body.IdToken, "INVALID_ID_TOKEN");
    if (body.DisplayName) {
        m_Accounts.SetDisplayName(account, *body.DisplayName);
    }
    return JsonReply(SignedIn(account));
}

ServerReply SignInService::Lookup(const ServerRequest& request) const
{
    const Account account = AccountOf(TokenPurpose::Identity, ReadBody(request).IdToken, "INVALID_ID_TOKEN");
    return JsonReply({{"users", Json::array({DescribeUser(account)})}});
}

ServerReply SignInService::Refresh(const ServerRequest& request)
{
    Require(request.FormField("grant_type") == "refresh_token", "INVALID_GRANT_TYPE");
    const std::string refreshToken = request.FormField("refresh_token");
    const Account account = AccountOf(TokenPurpose::Refresh, refreshToken, "INVALID_REFRESH_TOKEN");
    const std::string idToken = IdToken(account);
    return JsonReply({{"access_token", idToken},
                      {"id_token", idToken},
                      {"refresh_token", refreshToken},
                      {"expires_in", std::to_string(m_Settings.TokenSeconds)},
                      {"user_id", account.ID}});
}

SignInService::Caller SignInService::CallerOf(const ServerRequest& request)
{
    const std::string deviceID = request.Header("x-device-id");
    const bool namesDevice = !deviceID.empty() && deviceID.size() <= MaxDeviceIDLength;
    return {.Address = request.CallerAddress,
            .Device = namesDevice ? DeviceOf(deviceID) : "",
            .DevicePass = namesDevice ? request.Header("x-device-pass") : ""};
}

void SignInService::CountAttempt(const std::string& callerAddress, const Allowance* alsoNeeded)
{
    if (!m_AttemptsByAddress.TryAttempt(callerAddress)) {
        const int alsoWaited = alsoNeeded ? alsoNeeded->SecondsToWaitFor(callerAddress) : 0;
        RefuseFor(std::max(m_AttemptsByAddress.SecondsToWaitFor(callerAddress), alsoWaited));
    }
}

void SignInService::Register(const Attempt& attempt, const Caller& caller, const Responder& respond,
                             const Welcome& welcome)
{
    Require(Utf16Length(attempt.Password) >= MinPasswordLength, "WEAK_PASSWORD");
    if (!m_NewAccountsByAddress.TrySpend(caller.Address)) {
        RefuseFor(m_NewAccountsByAddress.SecondsToWaitFor(caller.Address));
    }
    const bool taken = Hash(attempt.Password, "", respond, [this, attempt, caller, welcome](const std::string& hash) {
        if (hash.empty()) {
            throw std::runtime_error("A password could not be hashed");
        }
        // Someone may have taken the login while the password was being hashed.
        const std::optional<Account> account =
            m_Accounts.Create(attempt.Login, hash, attempt.DisplayName, caller.Address);
        Require(account.has_value(), "EMAIL_EXISTS");
        return JsonReply(WithDevicePass(caller, *account, welcome(*account)));
    });
    if (!taken) {
        m_NewAccountsByAddress.GiveBack(caller.Address);
        RefuseFor(m_Hasher.SecondsUntilRoom(true));
    }
}

void SignInService::CheckPassword(const Account& account, const std::string& password, const Caller& caller,
                                  const Responder& respond, const Welcome& welcome)
{
    // Spent beforehand, or guesses sent all at once would each get their turn. An attempt that an allowance refuses
    // is no guess, so an owner who tries again while strangers guess keeps their own allowance. Where the owner has
    // signed in before, on this device or from this address, strangers elsewhere who keep the account's allowance
    // empty do not keep the owner out.
    const bool isProvenDevice =
        !caller.Device.empty() &&
        m_Tokens.Verify(TokenPurpose::DevicePass, caller.DevicePass) == PassSubject(account, caller);
    const bool isKnownAddress = m_KnownAddresses.Knows(account.ID, caller.Address);
    Spending spending = AllowancesOf(account, caller, isProvenDevice, isKnownAddress);
    if (!TrySpendAll(spending)) {
        RefuseFor(SecondsToWaitFor(spending));
    }
    // Where the owner is recognised but the places in the owners' line are taken, the check waits with everyone else's.
    // A wrong password spends only the guesses, a right one the sign-in and the owner's places, and one that the
    // hashing line has no room for spends nothing.
    const bool isRecognised = isProvenDevice || isKnownAddress;
    Spending ownersPlaces = isRecognised ? OwnersPlacesOf(account, caller, isProvenDevice) : Spending();
    const bool isOwner = isRecognised && TrySpendAll(ownersPlaces);
    if (isOwner) {
        std::ranges::move(ownersPlaces, std::back_inserter(spending));
    }
    const auto settle = [spending](Outcome outcome) {
        for (const Spent& spent : spending) {
            if (outcome != spent.KeptBy) {
                spent.From->GiveBack(spent.Key);
            }
        }
    };
    const auto answer = [this, account, caller, settle, welcome](const std::string& hash) {
        settle(hash.empty() ? Outcome::WrongPassword : Outcome::RightPassword);
        Require(!hash.empty(), "INVALID_PASSWORD");
        m_KnownAddresses.Note(account.ID, caller.Address);
        return JsonReply(WithDevicePass(caller, account, welcome(account)));
    };
    const auto standing = isOwner ? PasswordHasher::Standing::KnownOwner : PasswordHasher::Standing::Anyone;
    const bool taken = Hash(password, account.PasswordHash, respond, answer, standing);
    if (!taken) {
        settle(Outcome::Unchecked);
        RefuseFor(m_Hasher.SecondsUntilRoom(false));
    }
}

SignInService::Spending SignInService::AllowancesOf(const Account& account, const Caller& caller, bool isProvenDevice,
                                                    bool isKnownAddress)
{
    Spending spending;
    if (isProvenDevice) {
        spending.push_back({&m_GuessesByAccountAndDevice, account.ID + " " + caller.Device, Outcome::WrongPassword});
    } else {
        spending.push_back({&m_GuessesByAccountAndAddress, account.ID + " " + caller.Address, Outcome::WrongPassword});
        if (!isKnownAddress) {
            spending.push_back({&m_GuessesByAccount, account.ID, Outcome::WrongPassword});
        }
    }
    spending.push_back({&m_SignInsByAccount, account.ID, Outcome::RightPassword});
    return spending;
}

SignInService::Spending SignInService::OwnersPlacesOf(const Account& account, const Caller& caller, bool isProvenDevice)
{
    const std::string place = isProvenDevice ? "device " + caller.Device : "address " + caller.Address;
    Spending places = {{&m_OwnersChecksByPlace, account.ID + " " + place, Outcome::RightPassword},
                       {&m_OwnersChecksByAddress, caller.Address, Outcome::RightPassword}};
    if (isProvenDevice) {
        places.push_back({&m_OwnersChecksByDevice, caller.Device, Outcome::RightPassword});
    }
    return places;
}

bool SignInService::TrySpendAll(const Spending& spending)
{
    for (auto spent = spending.begin(); spent != spending.end(); ++spent) {
        if (!spent->From->TrySpend(spent->Key)) {
            std::for_each(spending.begin(), spent, [](const Spent& earlier) { earlier.From->GiveBack(earlier.Key); });
            return false;
        }
    }
    return true;
}

bool SignInService::Hash(const std::string& password, const std::string& storedHash, const Responder& respond,
                         const std::function<ServerReply(const std::string& hash)>& answer,
                         PasswordHasher::Standing standing)
{
    const auto complete = [respond, answer](const std::string& hash) {
        respond(ReplyOf([&] { return answer(hash); }));
    };
    return m_Hasher.TrySubmit(password, storedHash, complete, standing);
}

int SignInService::SecondsToWaitFor(const Spending& spending)
{
    int seconds = 1;
    for (const Spent& spent : spending) {
        seconds = std::max(seconds, spent.From->SecondsToWaitFor(spent.Key));
    }
    return seconds;
}

Json SignInService::WithDevicePass(const Caller& caller, const Account& account, Json answer)
{
    if (!caller.Device.empty()) {
        answer["devicePass"] = m_Tokens.Issue(TokenPurpose::DevicePass, PassSubject(account, caller), DevicePassLife);
    }
    return answer;
}

std::string SignInService::PassSubject(const Account& account, const Caller& caller)
{
    return account.ID + " " + caller.Device;
}

Account SignInService::AccountOf(TokenPurpose purpose, std::string_view token, std::string_view refusal) const
{
    const std::optional<Account> account = m_Accounts.Find(m_Tokens.Verify(purpose, token).value_or(""));
    Require(account.has_value(), refusal);
    return *account;
}

std::string SignInService::IdToken(const Account& account) const
{
    return m_Tokens.Issue(TokenPurpose::Identity, account.ID, std::chrono::seconds(m_Settings.TokenSeconds));
}

Json SignInService::SignedIn(const Account& account) const
{
    Json answer = DescribeUser(account);
    answer["idToken"] = IdToken(account);
    answer["refreshToken"] = m_Tokens.Issue(TokenPurpose::Refresh, account.ID, RefreshTokenLife);
    answer["expiresIn"] = std::to_string(m_Settings.TokenSeconds);
    return answer;
}

} // namespace Pipstone
