#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"

#include <string>
#include <string_view>

namespace Pipstone {

enum class HttpMethod { GET, POST };

using HttpHeaders = OrderedMap<std::string, std::string>;

struct HttpRequest {
    HttpMethod Method = HttpMethod::GET;
    std::string Url;
    HttpHeaders Headers;
    std::string Body;
    /// For the whole exchange, redirects included.
    Seconds Timeout = 15s;
    std::size_t MaxAnswerBytes = std::size_t{4} << 20U;
};

struct HttpResponse {
    /// 0 when no answer came; `Error` then says why.
    int Status = 0;
    /// With lower-case names.
    HttpHeaders Headers;
    std::string Body;
    std::string Error;

    bool HasAnswer() const { return Status != 0; }
    bool IsSuccess() const { return Status >= 200 && Status < 300; }
    /// The reason why no answer came, or else the status. For logs.
    std::string Describe() const;
};

/// The HTTP client. Certificates are verified, and no frame waits for it.
class Http {
public:
    static constexpr const char* JsonType = "application/json";
    static constexpr const char* FormType = "application/x-www-form-urlencoded";

    /// Ends on a later frame and never throws; cancelling the task drops the connection. A GET follows redirects, but
    /// leaves its headers behind when it goes to another origin. An offline device fails at once.
    static Task<HttpResponse> Send(HttpRequest request);

    /// Whether the address is encrypted, stays on this machine, or the setting "AllowPlainHttp" accepts it anyway.
    static bool IsSafeAddress(std::string_view url);

    /// Whether the server has judged the request itself wrong, so that the same one would be refused again. Other
    /// errors are about the credentials (401, which new ones may mend), the moment (408, 429) or the server (5xx).
    static constexpr bool IsRefusal(int status)
    {
        return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
    }
};

} // namespace Pipstone
