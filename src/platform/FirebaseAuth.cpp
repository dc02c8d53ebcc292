/*
 * Signs players in over HTTP, keeps their account in a JSON file and hands out ID tokens, renewing
 * them once they run out. Sign-ins go through `AskToSignIn` and renewals through `AskToRenew`,
 * both by way of `Post`, and what they grant ends up in the one `AuthState` of the run. That state
 * can change while a coroutine waits, so a renewal or a new display name is stored only after
 * checking that the account is still the same. A second account can be held beside the signed-in
 * one for its token; it is not written to the file.
 */
#include "platform/FirebaseAuth.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

constexpr const char* FileName = "account.json";
constexpr Ticks RenewalMargin = TicksPerMinute;
/// The logins whose passes are kept: a player signs in to few accounts on one machine.
constexpr std::size_t MaxDevicePasses = 8;

/// What the server gave this machine when it signed in to an account, so that the server knows it again there.
struct DevicePass {
    /// The kind of login and what the player typed, in lower case.
    std::string Login;
    std::string Pass;

    void Describe(JsonArchive& json)
    {
        json.Field("Login", Login);
        json.Field("Pass", Pass);
    }
};

struct StoredAccount {
    // The sign-in address under which a user was last set. Signing out leaves it in place, because
    // `HasSignedInBefore` and `HasChangedServer` are answered from it.
    std::string Server;
    std::optional<FirebaseUser> User;
    /// Kept after signing out, for the next sign-in. The latest first.
    std::vector<DevicePass> DevicePasses;

    void Describe(JsonArchive& json)
    {
        json.Field("Server", Server);
        json.Field("User", User);
        json.Field("DevicePasses", DevicePasses);
    }
};

/// The answer of a sign-in or a renewal, which spell the same things differently.
struct Grant {
    std::string UserId;
    std::string DisplayName;
    std::string IdToken;
    std::string RefreshToken;
    std::string ExpiresIn;
    std::string DevicePass;

    void Describe(JsonArchive& json)
    {
        json.Field("localId", UserId);
        json.Field("user_id", UserId);
        json.Field("displayName", DisplayName);
        json.Field("idToken", IdToken);
        json.Field("id_token", IdToken);
        json.Field("refreshToken", RefreshToken);
        json.Field("refresh_token", RefreshToken);
        json.Field("expiresIn", ExpiresIn);
        json.Field("expires_in", ExpiresIn);
        json.Field("devicePass", DevicePass);
    }

    static std::optional<Grant> Read(const HttpResponse& response)
    {
        // Both tokens are required: without the refresh token the account could not be renewed
        // once the ID token runs out. A missing user ID is let through, since `AskToRenew` accepts
        // that and `AskToSignIn` checks for it itself.
        const auto grant = response.IsSuccess() ? TryFromJson<Grant>(response.Body) : std::nullopt;
        return grant && !grant->IdToken.empty() && !grant->RefreshToken.empty() ? grant : std::nullopt;
    }
};

std::string ServerAddress()
{
    return Settings::Text("SignInUrl");
}

/// An ID token, and when it is to be renewed.
struct KeptToken {
    std::string IdToken;
    Ticks RenewAt = 0;

    static KeptToken Of(const Grant& grant)
    {
        // An `ExpiresIn` of "3600" sets the renewal 3540 seconds from now, one minute early, so
        // that a token does not run out on its way to the server. Without a readable number the
        // time lies a minute in the past, and the next `TokenAsync` renews.
        return {.IdToken = grant.IdToken,
                .RenewAt =
                    Clock::UtcTicks() + (ParseNumber(grant.ExpiresIn).value_or(0) * TicksPerSecond) - RenewalMargin};
    }

    /// Whether it still goes, with time to spare.
    bool IsFresh() const { return !IdToken.empty() && Clock::UtcTicks() < RenewAt; }
};

/// An account signed in to for its token alone, beside whoever is signed in.
struct AccountBeside {
    /// As `FirebaseAuth::EmailLogin` gives it.
    std::string Login;
    std::string UserId;
    std::string RefreshToken;
    KeptToken Token;
};

struct AuthState {
    AuthState()
    {
        // The members are initialized before this body runs, so the file has been read by now. A
        // user and passes from another server mean nothing to this one and are dropped, but
        // `Server` keeps the old address, which is how `HasChangedServer` can still notice the
        // move.
        if (Account.Server != ServerAddress()) {
            Account.User.reset();
            Account.DevicePasses.clear();
        }
    }

    void SetUser(std::optional<FirebaseUser> user)
    {
        if (user) {
            Account.Server = ServerAddress();
        }
        Account.User = std::move(user);
        // The ID token belonged to the previous user, and must not be handed out for the next one.
        Token = {};
        Save();
    }

    /// The user can change while a request is under way.
    bool IsSignedInAs(const std::string& userId) const { return Account.User && Account.User->UserId == userId; }

    void Save() const
    {
        LogFailures([this] { WriteFileAtomically(DataPath(FileName), ToJson(Account)); });
    }

    // A missing or unreadable file gives an empty account, the same as a first start.
    StoredAccount Account =
        TryFromJson<StoredAccount>(ReadWholeFile(DataPath(FileName)).value_or("")).value_or(StoredAccount());
    KeptToken Token;
    /// Kept for this run only: a new run signs in to it again.
    std::optional<AccountBeside> Beside;
    Signal<> SessionLost;
};

AuthState& State()
{
    return PerRun<AuthState>();
}

// Not a coroutine itself: the whole request is built before the task is returned, so the reference
// parameters need to live only for the call. Without a login the headers name the machine but
// carry no pass.
Task<HttpResponse> Post(const std::string& url, const char* contentType, std::string body,
                        const std::string& login = {})
{
    HttpHeaders headers = FirebaseAuth::DeviceHeaders(login);
    headers["Content-Type"] = contentType;
    return Http::Send({.Method = HttpMethod::POST,
                       .Url = url + "?key=" + PercentEncode(Settings::Text("SignInKey")),
                       .Headers = std::move(headers),
                       .Body = std::move(body),
                       .Timeout = BackendTimeout});
}

Task<HttpResponse> CallAccounts(const std::string& action, const Json& body, const std::string& login = {})
{
    return Post(ServerAddress() + "/accounts:" + action, Http::JsonType, JsonText(body), login);
}

/// The answer of a sign-in, and its grant when it names the account. The pass that it gives this machine is kept.
struct Granted {
    HttpResponse Response;
    std::optional<Grant> Given;
};

Task<Granted> AskToSignIn(std::string action, Json body)
{
    body["returnSecureToken"] = true;
    // Only a body with an e-mail address has a login here. For a social sign-in it stays empty, so
    // no pass is sent and `KeepDevicePass` stores none.
    const std::string login = body.contains("email") ? FirebaseAuth::EmailLogin(body["email"].get<std::string>()) : "";
    Granted granted{.Response = co_await CallAccounts(action, body, login)};
    granted.Given = Grant::Read(granted.Response);
    if (!granted.Given || granted.Given->UserId.empty()) {
        // A grant without a user ID is treated as none, because later checks such as
        // `IsSignedInAs` compare that ID.
        granted.Given.reset();
        co_return granted;
    }
    FirebaseAuth::KeepDevicePass(login, granted.Given->DevicePass);
    co_return granted;
}

Task<AuthResult> SignIn(std::string action, Json body)
{
    // Read before the body is moved away on the next line.
    const bool isSocial = body.contains("postBody");
    const Granted granted = co_await AskToSignIn(std::move(action), std::move(body));
    const std::optional<Grant>& grant = granted.Given;
    if (!grant) {
        co_return AuthResult::FailureOf(granted.Response);
    }
    State().SetUser(FirebaseUser{.UserId = grant->UserId,
                                 .DisplayName = grant->DisplayName,
                                 .IsSocial = isSocial,
                                 .RefreshToken = grant->RefreshToken});
    // Must follow `SetUser`, which clears the token.
    State().Token = KeptToken::Of(*grant);
    co_return AuthResult{.Succeeded = true};
}

bool EndsTheSession(const std::string& refusal)
{
    // Only these refusals cost the player the session. A timeout, an offline device or a busy
    // server gives another refusal or an empty one, and the account stays signed in to be renewed
    // later.
    return refusal == "INVALID_REFRESH_TOKEN" || refusal == "TOKEN_EXPIRED" || refusal == "USER_NOT_FOUND" ||
           refusal == "USER_DISABLED";
}

/// The answer to a renewal: a grant, or why there is none.
struct Renewal {
    std::optional<Grant> Given;
    AuthResult Failure;
};

/// Renews the ID token of the account that the refresh token is for, which must be `userId` if the answer names one.
Task<Renewal> AskToRenew(std::string refreshToken, std::string userId)
{
    const HttpResponse response =
        co_await Post(Settings::Text("TokenUrl"), Http::FormType,
                      "grant_type=refresh_token&refresh_token=" + PercentEncode(refreshToken));
    Renewal renewal{.Given = Grant::Read(response)};
    if (!renewal.Given) {
        renewal.Failure = AuthResult::FailureOf(response);
    } else if (!renewal.Given->UserId.empty() && renewal.Given->UserId != userId) {
        // `Failure` stays empty in this case, so callers get no token but do not take the session
        // for ended.
        renewal.Given.reset();
    }
    co_return renewal;
}

Task<std::optional<std::string>> RenewToken(FirebaseUser user)
{
    // `user` is a copy, so it still names the account that the renewal was asked for, even if
    // someone else has signed in during the wait. The answer is then discarded, whether it is a
    // grant or a refusal.
    const Renewal renewal = co_await AskToRenew(user.RefreshToken, user.UserId);
    AuthState& state = State();
    if (!state.IsSignedInAs(user.UserId)) {
        co_return std::nullopt;
    }
    if (const std::optional<Grant>& grant = renewal.Given) {
        state.Token = KeptToken::Of(*grant);
        // The answer brings a refresh token of its own, which replaces the old one in the file
        // too. Otherwise the next run would start from the earlier token.
        state.Account.User->RefreshToken = grant->RefreshToken;
        state.Save();
        co_return grant->IdToken;
    }
    if (EndsTheSession(renewal.Failure.Refusal)) {
        // The user is signed out before the signal is raised, so listeners already find nobody
        // signed in.
        FirebaseAuth::SignOut();
        state.SessionLost.Emit();
    }
    co_return std::nullopt;
}

} // namespace

void FirebaseUser::Describe(JsonArchive& json)
{
    json.Field("UserId", UserId);
    json.Field("DisplayName", DisplayName);
    json.Field("IsSocial", IsSocial);
    json.Field("RefreshToken", RefreshToken);
}

bool AuthResult::IsDenied() const
{
    return Refusal == "EMAIL_NOT_FOUND" || Refusal == "INVALID_PASSWORD" || Refusal == "INVALID_LOGIN_CREDENTIALS" ||
           Refusal == "USER_DISABLED";
}

AuthResult AuthResult::FailureOf(const HttpResponse& response)
{
    // A body that is not JSON becomes a null value, in which the pointer finds nothing, so
    // `Refusal` stays empty. The same goes for a request that got no answer at all.
    const Json answer = ParseJson(response.Body).value_or(Json());
    const Json::json_pointer message("/error/message");
    const bool hasReason = answer.contains(message) && answer[message].is_string();
    const std::string* retryAfter = response.Headers.Find("retry-after");
    const std::optional<int> seconds = retryAfter ? ParseNumber<int>(*retryAfter) : std::nullopt;
    // A wait of 0 is kept as a wait, while a negative or unreadable one counts as not given.
    return {.Refusal = hasReason ? answer[message].get<std::string>() : std::string(),
            .RetryAfter = seconds && *seconds >= 0 ? std::optional(Seconds(*seconds)) : std::nullopt};
}

const FirebaseUser* FirebaseAuth::CurrentUser()
{
    const std::optional<FirebaseUser>& user = State().Account.User;
    return user ? &*user : nullptr;
}

std::string FirebaseAuth::CurrentUserId()
{
    return CurrentUser() ? CurrentUser()->UserId : std::string();
}

Task<AuthResult> FirebaseAuth::SignInWithEmailAndPassword(std::string email, std::string password)
{
    return SignIn("signInWithPassword", {{"email", std::move(email)}, {"password", std::move(password)}});
}

Task<AuthResult> FirebaseAuth::CreateUserWithEmailAndPassword(std::string email, std::string password)
{
    return SignIn("signUp", {{"email", std::move(email)}, {"password", std::move(password)}});
}

Task<AuthResult> FirebaseAuth::SignInWithCredential(std::string accessToken)
{
    // `postBody` is form text inside the JSON, so its values are percent-encoded. `SignIn` also
    // recognizes a social login by this key.
    Json body = {{"postBody", "access_token=" + PercentEncode(accessToken) +
                                  "&providerId=" + PercentEncode(Settings::Text("SocialProvider"))},
                 {"requestUri", "http://localhost"}};
    if (CurrentUser()) {
        // Without this proof the new account would start empty, and could never take the old one over.
        const std::optional<std::string> token = co_await TokenAsync();
        if (!token) {
            co_return AuthResult();
        }
        body["idToken"] = *token;
    }
    co_return co_await SignIn("signInWithIdp", std::move(body));
}

Task<AuthResult> FirebaseAuth::UpdateDisplayName(std::string name)
{
    const std::optional<std::string> token = co_await TokenAsync();
    if (!token) {
        co_return AuthResult();
    }
    // Remembered before the request, so that the new name is not written to somebody who signed in
    // while it was under way.
    const std::string userId = CurrentUserId();
    const Json body = {{"idToken", *token}, {"displayName", name}};
    const HttpResponse response = co_await CallAccounts("update", body);
    if (!response.IsSuccess() || !State().IsSignedInAs(userId)) {
        co_return AuthResult::FailureOf(response);
    }
    State().Account.User->DisplayName = std::move(name);
    State().Save();
    co_return AuthResult{.Succeeded = true};
}

void FirebaseAuth::SignOut()
{
    State().SetUser(std::nullopt);
}

void FirebaseAuth::Restore(FirebaseUser user)
{
    // Only the refresh token comes back with the user. The ID token starts out empty, so the first
    // `TokenAsync` renews it.
    State().SetUser(std::move(user));
}

Task<std::optional<std::string>> FirebaseAuth::TokenAsync(TokenRefresh refresh)
{
    // Even a token at hand arrives on a later frame. The state is looked at after this wait, so it
    // is the user of that moment who counts.
    co_await NextFrame();
    const AuthState& state = State();
    if (!state.Account.User) {
        co_return std::nullopt;
    }
    if (refresh == TokenRefresh::IfExpired && state.Token.IsFresh()) {
        co_return state.Token.IdToken;
    }
    co_return co_await RenewToken(*state.Account.User);
}

Task<std::optional<std::string>> FirebaseAuth::TokenOf(std::string account, TokenRefresh refresh)
{
    std::optional<std::string> token = co_await TokenAsync(refresh);
    // `TokenAsync` serves whoever is signed in, so the account is compared once the token is
    // there. A player who switched accounts during a renewal gets nothing instead of a token for
    // the wrong account.
    co_return State().IsSignedInAs(account) ? token : std::nullopt;
}

Task<AccountTokenResult> FirebaseAuth::TokenWithPassword(std::string email, std::string password)
{
    // A token at hand comes on a later frame too, as every answer does.
    co_await NextFrame();
    // A password costs the server a slow hash, and a renewal next to nothing.
    const std::string login = EmailLogin(email);
    // `kept` is a copy, because another call may replace or clear `Beside` while the renewal below
    // is under way.
    if (const std::optional<AccountBeside> kept = State().Beside; kept && kept->Login == login) {
        if (kept->Token.IsFresh()) {
            co_return AccountTokenResult{.Token = AccountToken{.UserId = kept->UserId, .IdToken = kept->Token.IdToken}};
        }
        const Renewal renewal = co_await AskToRenew(kept->RefreshToken, kept->UserId);
        std::optional<AccountBeside>& beside = State().Beside;
        // The stored entry is changed only if it is still the one that was renewed. An entry that
        // took its place keeps its own tokens.
        const bool isKeptStill = beside && beside->Login == login && beside->UserId == kept->UserId;
        if (const std::optional<Grant>& grant = renewal.Given) {
            if (isKeptStill) {
                beside->RefreshToken = grant->RefreshToken;
                beside->Token = KeptToken::Of(*grant);
            }
            // Handed out even if the entry has been replaced meanwhile, since the token is still
            // for the account that was asked for.
            co_return AccountTokenResult{.Token = AccountToken{.UserId = kept->UserId, .IdToken = grant->IdToken}};
        }
        // Unreachable or busy, the server would take a password no better.
        if (!EndsTheSession(renewal.Failure.Refusal)) {
            co_return AccountTokenResult{.Failure = renewal.Failure};
        }
        // The server has ended this session, so the entry goes and control falls through to the
        // sign-in with the password.
        if (isKeptStill) {
            beside.reset();
        }
    }
    const Granted granted =
        co_await AskToSignIn("signInWithPassword", {{"email", std::move(email)}, {"password", std::move(password)}});
    const std::optional<Grant>& grant = granted.Given;
    if (!grant) {
        co_return AccountTokenResult{.Failure = AuthResult::FailureOf(granted.Response)};
    }
    // Only one account is held beside, so a sign-in with another login takes the place of the
    // earlier one.
    State().Beside = AccountBeside{
        .Login = login, .UserId = grant->UserId, .RefreshToken = grant->RefreshToken, .Token = KeptToken::Of(*grant)};
    co_return AccountTokenResult{.Token = AccountToken{.UserId = grant->UserId, .IdToken = grant->IdToken}};
}

Task<HttpResponse> FirebaseAuth::SendWithToken(HttpRequest request, std::string token)
{
    request.Headers["Authorization"] = "x-token " + token;
    request.Timeout = BackendTimeout;
    HttpResponse response = co_await Http::Send(std::move(request));
    if (response.Status == 401) {
        AuthState& state = State();
        // Only a kept token equal to the one refused is forgotten. If a renewal has already put a
        // newer one in its place, that one stays. The refresh token is untouched, so the next
        // `TokenAsync` or `TokenWithPassword` can renew.
        for (KeptToken* kept : {&state.Token, state.Beside ? &state.Beside->Token : nullptr}) {
            if (kept && kept->IdToken == token) {
                *kept = {};
            }
        }
    }
    co_return response;
}

bool FirebaseAuth::HasSignedInBefore()
{
    return !State().Account.Server.empty();
}

bool FirebaseAuth::HasChangedServer()
{
    // Stays true through the run until a user is set, as only that writes the current address into
    // `Server`.
    return HasSignedInBefore() && State().Account.Server != ServerAddress();
}

std::string FirebaseAuth::EmailLogin(std::string_view email)
{
    // Lower case makes different spellings of one address find the same pass, and the prefix keeps
    // an e-mail login apart from a social one with the same text.
    return "email:" + ToLower(email);
}

std::string FirebaseAuth::SocialLogin(std::string_view name)
{
    return "social:" + ToLower(Trim(name));
}

HttpHeaders FirebaseAuth::DeviceHeaders(const std::string& login)
{
    HttpHeaders headers = {{"X-DEVICE-ID", Device::Identifier()}};
    const std::vector<DevicePass>& passes = State().Account.DevicePasses;
    const auto pass = std::ranges::find(passes, login, &DevicePass::Login);
    if (!login.empty() && pass != passes.end()) {
        headers["X-DEVICE-PASS"] = pass->Pass;
    }
    return headers;
}

void FirebaseAuth::KeepDevicePass(const std::string& login, const std::string& pass)
{
    // An answer without a pass leaves the one kept earlier for that login in place.
    if (login.empty() || pass.empty()) {
        return;
    }
    std::vector<DevicePass>& passes = State().Account.DevicePasses;
    // The old entry is removed first, so a login appears once and moves to the front. Signing in
    // again to one of eight logins keeps eight; a ninth login makes nine, and the one at the back,
    // unused for longest, is cut off.
    std::erase_if(passes, [&](const DevicePass& kept) { return kept.Login == login; });
    passes.insert(passes.begin(), {.Login = login, .Pass = pass});
    if (passes.size() > MaxDevicePasses) {
        passes.resize(MaxDevicePasses);
    }
    State().Save();
}

Signal<>& FirebaseAuth::SessionLost()
{
    return State().SessionLost;
}

} // namespace Pipstone
