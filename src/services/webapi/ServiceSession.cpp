/*
 * Takes a request through the token steps it still needs and then sends it. RunPass asks NextStep
 * for a step and RunStep performs it, for as long as the status is 200. The steps store their
 * tokens in m_ServiceData, which NextStep and AddHeaders read, so a step sees what the one before
 * it gained. Failed sends come back from Exchange as a status, not as an exception. A 401 ends the
 * pass and, unless it came from registration, clears tokens that later passes obtain anew.
 */
#include "services/webapi/ServiceSession.h"

#include "base/Hash.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAuth.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {
namespace {

using enum TokenType;

constexpr Milliseconds ShortestTimeout = 3000ms;
constexpr const char* IdTokenHeader = "X-ID-TOKEN";

// Tokens are renewed this many seconds before the server ends them.
constexpr std::int64_t SessionMargin = 1800;
constexpr std::int64_t UserMargin = 60;

Ticks SecondsFromNow(std::int64_t seconds)
{
    return Clock::UtcTicks() + (seconds * TicksPerSecond);
}

std::string SignedToken(const std::string& input, const InstallationKey& key)
{
    return "CV_V1 " + ServiceSession::ComputeHmac(input, key.SecretKey);
}

/// The parser's own message is left out, because it may quote a secret.
[[noreturn]] void ThrowUnreadable(const BaseServiceRequest& request)
{
    throw JsonError("The reply of " + request.Route().Path + " is unreadable");
}

// An incomplete key is refused like broken JSON, so callers can store the result and sign with it
// at once.
template <class Key>
Key ReadKey(const BaseServiceRequest& request)
{
    const std::optional<Key> key = TryFromJson<Key>(request.ResponseBody);
    if (!key || !key->IsComplete()) {
        ThrowUnreadable(request);
    }
    return *key;
}

/// Leaves out, and reports, those without a name or a value.
HttpHeaders CheckedHeaders(const BaseServiceRequest& request)
{
    HttpHeaders headers;
    for (const auto& [key, value] : request.Headers) {
        if (key.empty()) {
            CrashReporter::LogException("[NetworkManager] Missing Header Key in request: " + request.URL());
        } else if (Trim(value).empty()) {
            CrashReporter::LogException(
                fmt::format("[NetworkManager] Missing Header Value in request for key [{}]: {}", key, request.URL()));
        } else {
            headers.Add(key, value);
        }
    }
    return headers;
}

} // namespace

ServiceSession::ServiceSession(ServiceIdentity identity) : m_Identity(std::move(identity))
{
    // The data is already loaded by its member initialiser. If an incomplete key is dropped here,
    // the next pass that needs a token registers again.
    m_ServiceData.Initialise();
}

Task<ServiceSession::Outcome> ServiceSession::RunPass(std::shared_ptr<BaseServiceRequest> request)
{
    std::optional<Step> step;
    int status = Accepted;
    // An unset step differs from Request, so the body runs at least once and `step` has a value
    // afterwards. A new installation that needs a user token goes through Registration, Session,
    // Login and Request. NextStep never repeats a token step within a pass, which bounds the loop.
    while (status == Accepted && step != Step::Request) {
        step = NextStep(request->Route().TokenType, step);
        status = co_await RunStep(*step, request.get());
    }
    if (status == Unauthorized) {
        ForgetTokensRefusedIn(*step);
    }
    co_return Outcome{.LastStep = *step, .Status = status};
}

void ServiceSession::SavePushToken(std::string pushToken)
{
    // Only stored here; it goes out with the next registration or session start.
    m_ServiceData.PushToken = std::move(pushToken);
    m_ServiceData.Save();
}

std::string ServiceSession::ComputeHmac(std::string_view input, std::string_view key)
{
    // The 20 bytes of the HMAC become 40 hexadecimal digits, and the Base64 is taken of that text,
    // which gives 56 characters. Encoding the raw bytes would give a different token.
    return ToBase64(ToHex(HmacSha1(key, input)));
}

// An empty `done` compares less than any step, so all checks apply at the start of a pass. The
// comparisons depend on the order of the enumerators in Step and TokenType.
ServiceSession::Step ServiceSession::NextStep(TokenType needed, std::optional<Step> done) const
{
    const ServicePersistentData& data = m_ServiceData;
    const auto lacks = [&](TokenType type) { return data.GetToken(type).empty(); };
    if (needed == NONE) {
        return Step::Request;
    }
    if (!done && (lacks(DEVICE) || !data.Key || data.RegisteredAppVersion != m_Identity.AppVersion)) {
        return Step::Registration;
    }
    // An expired session is renewed even when only the device token is needed, but a missing one
    // is started only for requests that need it.
    if (done < Step::Session && ((needed >= SESSION && lacks(SESSION)) || data.HasExpired(SESSION))) {
        return Step::Session;
    }
    if (done < Step::Login && needed >= USER && (lacks(USER) || data.HasExpired(USER))) {
        // A refresh takes an expired user token and a live refresh token; otherwise a full login
        // is made.
        return lacks(USER) || lacks(REFRESH) || data.HasExpired(REFRESH) ? Step::Login : Step::Refresh;
    }
    return Step::Request;
}

Task<int> ServiceSession::RunStep(Step step, BaseServiceRequest* request)
{
    switch (step) {
    case Step::Registration:
        return RegisterDeviceAsync();
    case Step::Session:
        return StartSessionAsync();
    case Step::Login:
        return StartUserLogin();
    case Step::Refresh:
        return RefreshAuth();
    case Step::Request:
        break;
    }
    return SendRequest(request);
}

Task<int> ServiceSession::RegisterDeviceAsync()
{
    // An updated game registers again, and its new installation keeps the accounts that the old one proved.
    RegisterDevice request(m_Identity.DeviceID, m_Identity.AppID, m_Identity.AppVersion, m_ServiceData.PushToken,
                           m_ServiceData.GetToken(DEVICE));
    const int status = co_await Exchange(&request);
    if (status == Accepted) {
        // This throws before anything is stored, so an unreadable reply leaves the former
        // registration in place.
        const auto key = ReadKey<InstallationKey>(request);
        m_ServiceData.SetToken(DEVICE, SignedToken("iid=" + key.InstallationID, key), ServicePersistentData::Never);
        // The session token was signed with the old key.
        m_ServiceData.ClearTokens(SESSION);
        m_ServiceData.Key = key;
        m_ServiceData.RegisteredAppVersion = m_Identity.AppVersion;
        m_ServiceData.Save();
    }
    co_return status;
}

Task<int> ServiceSession::StartSessionAsync()
{
    StartSession request(m_Identity.Locale, m_ServiceData.PushToken);
    const int status = co_await Exchange(&request);
    if (status == Accepted) {
        const auto session = ReadKey<SessionKey>(request);
        // NextStep sends a pass without a key through registration first, so there is one here.
        const InstallationKey& key = m_ServiceData.Key.value();
        // A session of 3600 seconds counts as expired after 1800. For one of 600 the difference is
        // negative, so it is held to 1 second; it still serves this pass, because NextStep does
        // not check the session again after this step.
        m_ServiceData.SetToken(SESSION, SignedToken("iid=" + key.InstallationID + ";sid=" + session.SessionID, key),
                               SecondsFromNow(std::max<std::int64_t>(session.ValidForSec - SessionMargin, 1)));
        m_ServiceData.Save();
    }
    co_return status;
}

Task<int> ServiceSession::StartUserLogin()
{
    return ObtainUserTokens(LoginUser());
}

Task<int> ServiceSession::RefreshAuth()
{
    return ObtainUserTokens(RefreshAuthentication(m_ServiceData.GetToken(REFRESH)));
}

// The request is taken by value so that it lives in the coroutine, since the callers return the
// task without awaiting it and their temporary is gone by then. Only the base part is copied,
// which is enough as long as these kinds add no fields or overrides.
Task<int> ServiceSession::ObtainUserTokens(BaseServiceRequest request)
{
    const int status = co_await Exchange(&request);
    if (status != Accepted) {
        co_return status;
    }
    const auto login = TryFromJson<LoginResult>(request.ResponseBody);
    if (!login) {
        ThrowUnreadable(request);
    }
    const std::optional<int> userLife = ParseNumber(login->ExpiresIn);
    const std::optional<int> refreshLife = ParseNumber(login->RefreshTokenExpiresIn);
    if (userLife && refreshLife) {
        // A life of 3600 seconds gives 3540; one of 30 gives 0, so that token is due for renewal
        // at once.
        const auto expiry = [](int life) { return SecondsFromNow(std::max<std::int64_t>(life - UserMargin, 0)); };
        m_ServiceData.SetToken(USER, login->Token, expiry(*userLife));
        m_ServiceData.SetToken(REFRESH, login->RefreshToken, expiry(*refreshLife));
        m_ServiceData.Save();
    }
    co_return status;
}

// What is cleared decides where the next pass begins. A refused session start also drops the
// device token, which forces a new registration. A refused login keeps the user token. A refused
// refresh or request drops the session, refresh and user tokens, so a request for a user starts a
// session and logs in again.
void ServiceSession::ForgetTokensRefusedIn(Step step)
{
    if (step == Step::Registration) {
        return;
    }
    m_ServiceData.ClearTokens(SESSION | REFRESH | (step == Step::Login ? NONE : USER) |
                              (step == Step::Session ? DEVICE : NONE));
    m_ServiceData.Save();
}

Task<int> ServiceSession::SendRequest(BaseServiceRequest* request) const
{
    std::optional<std::string> idToken;
    if (request->Route().SendsIdToken) {
        // Of whoever is signed in now, who need not be the player of a log from the offline queue: the server keeps
        // the proofs of the newest 8 accounts that this installation has sent, so that player's log still arrives
        // unless eight others have signed in here since.
        idToken = co_await FirebaseAuth::TokenAsync();
    }
    co_return co_await Exchange(request, std::move(idToken));
}

void ServiceSession::AddHeaders(BaseServiceRequest& request, const std::optional<std::string>& idToken) const
{
    HttpHeaders& headers = request.Headers;
    // A request that is sent again keeps its headers, and only those below are set anew.
    if (headers.empty()) {
        headers = {
            {"Content-Type", Http::JsonType}, {"X-APP-ID", m_Identity.AppID}, {"X-APP-VERSION", m_Identity.AppVersion}};
    }
    const TokenType needed = request.Route().TokenType;
    if (needed == NONE) {
        request.AddCustomHeaders();
        return;
    }
    if (HasFlag(needed, DEVICE | SESSION)) {
        headers["X-AUTH-TOKEN"] = m_ServiceData.GetToken(HasFlag(needed, DEVICE) ? DEVICE : SESSION);
    }
    if (HasFlag(needed, USER)) {
        headers["X-USER-AUTH-TOKEN"] = m_ServiceData.GetToken(USER);
    }
    headers["ORIGIN"] = m_Identity.Origin;
    // A header left from an earlier send could carry another account's token.
    headers.Remove(IdTokenHeader);
    if (idToken) {
        headers[IdTokenHeader] = *idToken;
    }
    request.AddCustomHeaders();
}

Task<int> ServiceSession::Exchange(BaseServiceRequest* request, std::optional<std::string> idToken) const
{
    AddHeaders(*request, idToken);
    const ServiceRoute& route = request->Route();
    HttpResponse response;
    try {
        response = co_await Http::Send(
            {.Method = route.HttpMethod,
             .Url = request->BuildURL(m_Identity.AppID),
             .Headers = route.HttpMethod == HttpMethod::POST ? CheckedHeaders(*request) : request->Headers,
             .Body = request->GetJson(),
             .Timeout = std::max(route.Timeout, ShortestTimeout)});
    } catch (const std::exception& error) {
        // The response stays empty after an exception, so the caller gets a status as after any
        // other failure.
        AnalyticsManager::SetCustomKey("URL", request->URL());
        AnalyticsManager::LogException(error);
    }
    // The request shows -1 and no body after a failure, while the return value keeps the server's
    // status, so RunPass can still tell a 401.
    const bool isUsable = response.HasAnswer() && response.Status < 400;
    request->ResponseCode = isUsable ? response.Status : -1;
    request->ResponseBody = isUsable ? std::move(response.Body) : std::string();
    request->ResponseHeaders = std::move(response.Headers);
    co_return response.Status;
}

} // namespace Pipstone
