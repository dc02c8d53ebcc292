#pragma once

#include "base/Signal.h"
#include "base/Task.h"
#include "platform/Http.h"

#include <string>

namespace Pipstone {

class JsonArchive;

/// How long the player is kept waiting for any one answer of the backend.
inline constexpr Seconds BackendTimeout = 10s;

/// A signed-in account.
struct FirebaseUser {
    std::string UserId;
    std::string DisplayName;
    bool IsSocial = false;
    std::string RefreshToken;

    void Describe(JsonArchive& json);
};

struct AuthResult {
    bool Succeeded = false;
    /// The server's reason, such as "EMAIL_EXISTS". Empty when it gave none.
    std::string Refusal;
    /// How long the server asked the game to wait before it tries again, if it said.
    std::optional<Seconds> RetryAfter;

    /// Whether the server has put the attempt off, and would take it later.
    bool IsPutOff() const { return Refusal == "TOO_MANY_ATTEMPTS_TRY_LATER"; }
    /// Whether the server has said that the account is not there, or does not take the password: the same sign-in
    /// would be refused again.
    bool IsDenied() const;

    /// Reads the reason from an answer that was no success.
    static AuthResult FailureOf(const HttpResponse& response);
};

enum class TokenRefresh { IfExpired, Forced };

/// An account's ID token, had beside whoever is signed in.
struct AccountToken {
    std::string UserId;
    std::string IdToken;
};

/// The token of an account had beside whoever is signed in, or why there is none.
struct AccountTokenResult {
    std::optional<AccountToken> Token;
    /// The server's answer, when it gave no token.
    AuthResult Failure;
};

/// The sign-in client. The user is kept between runs, for as long as the settings name the same server. Nothing throws.
class FirebaseAuth {
public:
    /// Null while nobody is signed in. Do not keep it across a wait.
    static const FirebaseUser* CurrentUser();
    /// Empty while nobody is signed in.
    static std::string CurrentUserId();

    static Task<AuthResult> SignInWithEmailAndPassword(std::string email, std::string password);
    static Task<AuthResult> CreateUserWithEmailAndPassword(std::string email, std::string password);
    /// Takes the access token of a social login, and tells the server whom it replaces.
    static Task<AuthResult> SignInWithCredential(std::string accessToken);
    static Task<AuthResult> UpdateDisplayName(std::string name);
    static void SignOut();
    /// Goes back to a user who was signed in earlier.
    static void Restore(FirebaseUser user);

    /// The ID token; nothing without a user, or when it cannot be renewed.
    static Task<std::optional<std::string>> TokenAsync(TokenRefresh refresh = TokenRefresh::IfExpired);
    /// The ID token of that account, for a request that speaks for it; nothing unless it is the one signed in when the
    /// token is at hand.
    static Task<std::optional<std::string>> TokenOf(std::string account,
                                                    TokenRefresh refresh = TokenRefresh::IfExpired);
    /// The token of the account with the address and password, leaving whoever is signed in as they are. The last
    /// account signed in to so is kept for the run, and its token is renewed when it runs out, as the signed-in
    /// account's is: the password goes to the server only when there is no token to renew.
    static Task<AccountTokenResult> TokenWithPassword(std::string email, std::string password);
    /// Sends the request on behalf of the token's account. A token that the server turns down is renewed for the
    /// next one.
    static Task<HttpResponse> SendWithToken(HttpRequest request, std::string token);

    /// Whether anyone has ever signed in from this data folder.
    static bool HasSignedInBefore();
    /// Whether that last happened on a server with another address.
    static bool HasChangedServer();

    /// Raised when the server no longer knows the user, who has been signed out.
    static Signal<>& SessionLost();

    /// The headers that name this machine on a sign-in with the login, such as `EmailLogin(email)`, with the pass
    /// that the server gave it when it last signed in so, if any. The server then knows the owner wherever the
    /// machine connects from; a hosted service ignores them.
    static HttpHeaders DeviceHeaders(const std::string& login);
    /// Keeps the pass of an answer to a sign-in with the login, even after signing out.
    static void KeepDevicePass(const std::string& login, const std::string& pass);
    static std::string EmailLogin(std::string_view email);
    static std::string SocialLogin(std::string_view name);
};

} // namespace Pipstone
