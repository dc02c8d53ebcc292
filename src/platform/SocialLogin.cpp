#include "platform/SocialLogin.h"

#include "base/Json.h"
#include "platform/Settings.h"

namespace Pipstone {

void SocialLoginResult::Describe(JsonArchive& json)
{
    json.Field("access_token", AccessToken);
    json.Field("name", Name);
}

Task<SocialLoginResult> LogInSocially(SocialCredentials credentials)
{
    const OrderedMap<std::string, std::string> body = {{"name", credentials.Name},
                                                       {"passphrase", credentials.Passphrase}};
    const HttpResponse response = co_await Http::Send({.Method = HttpMethod::POST,
                                                       .Url = Settings::Text("SocialLoginUrl"),
                                                       .Headers = {{"Content-Type", Http::JsonType}},
                                                       .Body = ToJson(body),
                                                       .Timeout = BackendTimeout});
    if (!response.IsSuccess()) {
        co_return SocialLoginResult{.Refusal = AuthResult::FailureOf(response).Refusal};
    }
    co_return TryFromJson<SocialLoginResult>(response.Body).value_or(SocialLoginResult());
}

} // namespace Pipstone
