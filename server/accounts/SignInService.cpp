#include "server/accounts/SignInService.h"

#include "base/JsonValue.h"
#include "base/Text.h"
#include "server/ServerSettings.h"
#include "server/accounts/PasswordHasher.h"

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
/// The accounts, signed into most lately, whose owners' addresses are remembered, and the addresses of each.
constexpr std::size_t AccountsWithKnownAddresses = 20'000;
constexpr std::size_t KnownAddressesPerAccount = 4;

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

Json DescribeUser(const Account& account)
{
    return {{"localId", account.ID}, {"email", account.Email()}, {"displayName", account.DisplayName}};
}

} // namespace

SignInService::SignInService(Router& router, const ServerSettings& settings, Accounts& accounts, const Tokens& tokens,
                             PasswordHasher& hasher)
    : m_Settings(settings), m_Accounts(accounts), m_Tokens(tokens), m_Hasher(hasher),
      m_AttemptsByAddress(settings.SignInsPerMinute), m_GuessesByAccountAndAddress(GuessesFromOneAddress, 1min),
      m_GuessesByAccount(GuessesFromAnywhere, std::chrono::seconds(settings.AccountGuessSeconds)),
      m_KnownAddresses(AccountsWithKnownAddresses, KnownAddressesPerAccount)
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
    CountAttempt(request.CallerAddress);
    const SignInBody body = ReadBody(request);
    Require(IsEmail(body.Email), "INVALID_EMAIL");
    Require(!m_Accounts.FindByLogin(EmailLogin(body.Email)), "EMAIL_EXISTS");
    Register({EmailLogin(body.Email), body.Password, body.DisplayName.value_or("")}, respond,
             std::bind_front(&SignInService::SignedIn, this));
}

void SignInService::SignInWithPassword(const ServerRequest& request, const Responder& respond)
{
    CountAttempt(request.CallerAddress);
    const SignInBody body = ReadBody(request);
    const std::optional<Account> account = m_Accounts.FindByLogin(EmailLogin(body.Email));
    Require(account.has_value(), "EMAIL_NOT_FOUND");
    CheckPassword(*account, body.Password, request.CallerAddress, respond,
                  std::bind_front(&SignInService::SignedIn, this));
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
        return JsonReply({{"access_token", token}, {"user_id", account.ID}, {"name", name}});
    };
    if (const std::optional<Account> account = m_Accounts.FindByLogin(SocialLogin(name))) {
        CheckPassword(*account, body.Passphrase, request.CallerAddress, respond, welcome);
    } else {
        Register({.Login = SocialLogin(name), .Password = body.Passphrase}, respond, welcome);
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
    return SignedIn(account);
}

ServerReply SignInService::Update(const ServerRequest& request)
{
    const SignInBody body = ReadBody(request);
    Account account = AccountOf(TokenPurpose::Identity, body.IdToken, "INVALID_ID_TOKEN");
    if (body.DisplayName) {
        m_Accounts.SetDisplayName(account, *body.DisplayName);
    }
    return SignedIn(account);
}

ServerReply SignInService::Lookup(const ServerRequest& request) const
{
    const Account account = AccountOf(TokenPurpose::Identity, ReadBody(request).IdToken, "INVALID_ID_TOKEN");
    return JsonReply({{"users", Json::array({DescribeUser(account)})}});
}

ServerReply SignInService::Refresh(const ServerRequest& request) const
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

void SignInService::CountAttempt(const std::string& callerAddress)
{
    Require(m_AttemptsByAddress.TryAttempt(callerAddress), TooManyAttempts);
}

void SignInService::Register(const Attempt& attempt, const Responder& respond, const Welcome& welcome)
{
    Require(Utf16Length(attempt.Password) >= MinPasswordLength, "WEAK_PASSWORD");
    const bool taken = Hash(attempt.Password, "", respond, [this, attempt, welcome](const std::string& hash) {
        if (hash.empty()) {
            throw std::runtime_error("A password could not be hashed");
        }
        // Someone may have taken the login while the password was being hashed.
        const std::optional<Account> account = m_Accounts.Create(attempt.Login, hash, attempt.DisplayName);
        Require(account.has_value(), "EMAIL_EXISTS");
        return welcome(*account);
    });
    Require(taken, TooManyAttempts);
}

void SignInService::CheckPassword(const Account& account, const std::string& password, const std::string& callerAddress,
                                  const Responder& respond, const Welcome& welcome)
{
    // Spent beforehand, or guesses sent all at once would each get their turn. An attempt that the account refuses
    // is no guess, so an owner who tries again while strangers guess keeps their own allowance. Where the owner has
    // signed in before, strangers elsewhere who keep the account's allowance empty do not keep the owner out.
    const std::string accountAndAddress = account.ID + " " + callerAddress;
    const bool knownAddress = m_KnownAddresses.Knows(account.ID, callerAddress);
    Require(m_GuessesByAccountAndAddress.TrySpend(accountAndAddress), TooManyAttempts);
    const bool accountTakesIt = knownAddress || m_GuessesByAccount.TrySpend(account.ID);
    if (!accountTakesIt) {
        m_GuessesByAccountAndAddress.GiveBack(accountAndAddress);
    }
    Require(accountTakesIt, TooManyAttempts);
    // Neither a right password nor a check that the hashing line has no room for is a guess.
    const auto giveBack = [this, accountAndAddress, id = account.ID, knownAddress] {
        m_GuessesByAccountAndAddress.GiveBack(accountAndAddress);
        if (!knownAddress) {
            m_GuessesByAccount.GiveBack(id);
        }
    };
    const auto answer = [this, account, callerAddress, giveBack, welcome](const std::string& hash) {
        Require(!hash.empty(), "INVALID_PASSWORD");
        giveBack();
        m_KnownAddresses.Note(account.ID, callerAddress);
        return welcome(account);
    };
    const bool taken = Hash(password, account.PasswordHash, respond, answer);
    if (!taken) {
        giveBack();
    }
    Require(taken, TooManyAttempts);
}

bool SignInService::Hash(const std::string& password, const std::string& storedHash, const Responder& respond,
                         const std::function<ServerReply(const std::string& hash)>& answer)
{
    const auto complete = [respond, answer](const std::string& hash) {
        respond(ReplyOf([&] { return answer(hash); }));
    };
    return m_Hasher.TrySubmit(password, storedHash, complete);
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

ServerReply SignInService::SignedIn(const Account& account) const
{
    Json answer = DescribeUser(account);
    answer["idToken"] = IdToken(account);
    answer["refreshToken"] = m_Tokens.Issue(TokenPurpose::Refresh, account.ID, RefreshTokenLife);
    answer["expiresIn"] = std::to_string(m_Settings.TokenSeconds);
    return JsonReply(answer);
}

} // namespace Pipstone
