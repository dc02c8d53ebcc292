/*
 * Posts the name and passphrase as JSON and turns the answer into either a refusal or a parsed
 * result. The same login value supplies the request's device headers and later files the device
 * pass, so both must go on using it.
 */
#include "platform/SocialLogin.h"

#include "base/Json.h"
#include "platform/Settings.h"

namespace Pipstone {

void SocialLoginResult::Describe(JsonArchive& json)
{
    // Refusal is not read from a successful answer; it is set only from a failed response.
    json.Field("access_token", AccessToken);
    json.Field("name", Name);
    json.Field("devicePass", DevicePass);
}

Task<SocialLoginResult> LogInSocially(SocialCredentials credentials)
{
    const OrderedMap<std::string, std::string> body = {{"name", credentials.Name},
                                                       {"passphrase", credentials.Passphrase}};
    const std::string login = FirebaseAuth::SocialLogin(credentials.Name);
    HttpHeaders headers = FirebaseAuth::DeviceHeaders(login);
    headers["Content-Type"] = Http::JsonType;
    const HttpResponse response = co_await Http::Send({.Method = HttpMethod::POST,
                                                       .Url = Settings::Text("SocialLoginUrl"),
                                                       .Headers = std::move(headers),
                                                       .Body = ToJson(body),
                                                       .Timeout = BackendTimeout});
    if (!response.IsSuccess()) {
        co_return SocialLoginResult{.Refusal = AuthResult::FailureOf(response).Refusal};
    }
    // A successful response that cannot be parsed gives an empty result, which callers see as a
    // failed login without a refusal.
    SocialLoginResult result = TryFromJson<SocialLoginResult>(response.Body).value_or(SocialLoginResult());
    FirebaseAuth::KeepDevicePass(login, result.DevicePass);
    co_return result;
}

} // namespace Pipstone
