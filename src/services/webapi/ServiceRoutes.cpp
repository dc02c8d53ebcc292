/*
 * Builds the requests of the shared web API and maps the replies to fields. The constructors give
 * the base class a route and, where there is one, a JSON body. ServiceSession makes the
 * registration, session, login and refresh requests itself, ahead of a caller's request. The token
 * type of a route decides which of those steps run and which token headers are added.
 */
#include "services/webapi/ServiceRoutes.h"

#include "base/JsonValue.h"
#include "base/Text.h"
#include "platform/Device.h"

namespace Pipstone {
namespace {

/// Everything else depends on these routes, so they get more time and a second pass.
ServiceRoute AuthRoute(std::string path, TokenType tokens)
{
    // These 30000 ms lie above the 3000 ms that ServiceSession enforces as a minimum, so they are
    // used as they stand.
    return {.Path = std::move(path), .TokenType = tokens, .Timeout = 30000ms, .MaximumTimeoutRetries = 1};
}

Json StartSessionData(const std::string& locale, const std::string& pushToken)
{
    const ScreenPixels screen = Device::Screen();
    return {{"network_status", "wifi"},
            {"device_model", Device::Model()},
            {"device_vendor", Device::GraphicsVendor()},
            {"screen_width", std::to_string(screen.Width)},
            {"os_version", Device::OperatingSystem()},
            {"locale", locale},
            {"screen_height", std::to_string(screen.Height)},
            {"os_name", Device::OperatingSystem()},
            {"push_token", pushToken}};
}

} // namespace

// The route needs no token, because the reply to this request brings the key that the device token
// is signed with. The earlier token stays out of the body and travels as a header.
RegisterDevice::RegisterDevice(const std::string& deviceID, const std::string& appID, const std::string& appVersion,
                               const std::string& pushToken, std::string earlierDeviceToken)
    : BaseServiceRequest(AuthRoute("/auth/registerdevice/", TokenType::NONE), JsonText({{"app_version", appVersion},
                                                                                        {"app_platform", "0"},
                                                                                        {"device_udid", deviceID},
                                                                                        {"app_id", appID},
                                                                                        {"push_token", pushToken}})),
      m_EarlierDeviceToken(std::move(earlierDeviceToken))
{}

void RegisterDevice::AddCustomHeaders()
{
    // AddHeaders sets no token header for a route without tokens, so it is added here. On a first
    // registration there is none, and the header is left out rather than sent blank.
    if (!m_EarlierDeviceToken.empty()) {
        Headers["X-AUTH-TOKEN"] = m_EarlierDeviceToken;
    }
}

// Both the server's reply and the stored copy are read with these names, so a changed name would
// affect saved keys too.
void InstallationKey::Describe(JsonArchive& json)
{
    json.Field("InstallationID", InstallationID);
    json.Field("SecretKey", SecretKey);
}

StartSession::StartSession(const std::string& locale, const std::string& pushToken)
    : BaseServiceRequest(AuthRoute("/auth/startsession/", TokenType::DEVICE),
                         JsonText(StartSessionData(locale, pushToken)))
{}

void SessionKey::Describe(JsonArchive& json)
{
    json.Field("SessionID", SessionID);
    json.Field("ValidForSec", ValidForSec);
}

SetPushToken::SetPushToken(const std::string& pushToken)
    : BaseServiceRequest(AuthRoute("/auth/settoken/", TokenType::SESSION), JsonText({{"push_token", pushToken}}))
{}

LoginUser::LoginUser()
    : BaseServiceRequest({.Path = "/users/getanon", .HttpMethod = HttpMethod::GET, .TokenType = TokenType::SESSION})
{}

RefreshAuthentication::RefreshAuthentication(const std::string& refreshToken)
    : BaseServiceRequest({.Path = "/users/refreshauth"}, JsonText({{"refresh_token", refreshToken}}))
{}

// The lifetimes stay texts here; ObtainUserTokens parses them and stores the tokens only when both
// are numbers.
void LoginResult::Describe(JsonArchive& json)
{
    json.Field("token", Token);
    json.Field("expires_in", ExpiresIn);
    json.Field("refresh_token", RefreshToken);
    json.Field("refresh_token_expires_in", RefreshTokenExpiresIn);
}

GetCountryService::GetCountryService()
    : BaseServiceRequest({.Path = "/get-country/", .HttpMethod = HttpMethod::GET, .TokenType = TokenType::NONE})
{}

void NetCountryResponse::Describe(JsonArchive& json)
{
    json.Field("country", Country);
}

// The name is trimmed before it is encoded, or outer spaces would become part of the path: " my
// game " gives "my%20game". Without a language the body is empty.
GetOurGames::GetOurGames(const std::string& languageCode, std::string_view game)
    : BaseServiceRequest({.Path = "/game/" + PercentEncode(Trim(game)) + "/get/moregames"},
                         languageCode.empty() ? "" : JsonText({{"l", languageCode}}))
{}

void GetOurGames::GameItem::Describe(JsonArchive& json)
{
    json.Field("id", ID);
    json.Field("name", Name);
    json.Field("position", Position);
    json.Field("icon", Icon);
    json.Field("ios", Ios);
    json.Field("android", Android);
    json.Field("last_updated_timestamp", LastUpdatedTimestamp);
}

void GetOurGames::GameList::Describe(JsonArchive& json)
{
    json.Field("games", Games);
}

void GetOurGames::Result::Describe(JsonArchive& json)
{
    json.Field("success", Success);
    json.Field("data", Data);
}

LogAdRequests::LogAdRequests(std::string jsonString)
    : BaseProjectDependentRequest({.Path = "/game/{0}/log/adrequests"}, std::move(jsonString))
{}

// Rebuild in the offline list calls this on a new request and accepts it only when it is waiting,
// so setting the state here is what lets a stored log be sent again.
void LogAdRequests::SetData(std::string data)
{
    m_DataJson = std::move(data);
    ServiceState = ServiceState::Waiting;
}

UpdateAdSettings::UpdateAdSettings(bool trackPermission, const std::string& aquisitionSource)
    : BaseServiceRequest({.Path = "/auth/settracking/"},
                         JsonText({{"tracking_permission", trackPermission}, {"aquisition_source", aquisitionSource}}))
{}

} // namespace Pipstone
