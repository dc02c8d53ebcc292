#pragma once

#include "base/Json.h"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Pipstone {

enum class ReplyStatus {
    Ok = 200,
    Found = 302,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    TooLarge = 413,
    TooManyRequests = 429,
    InternalError = 500,
};

/// A whole HTTP request.
struct ServerRequest {
    std::string Method;
    std::string Path;
    std::string Query;
    /// By their names in lower case.
    std::map<std::string, std::string> Headers;
    std::string Body;
    /// As the per-address budgets count it: see `BudgetAddress`.
    std::string CallerAddress;

    // Each gives the empty text for what is missing.
    std::string Header(const std::string& lowerCaseName) const;
    std::string QueryField(std::string_view name) const;
    std::string FormField(std::string_view name) const;
    /// Whether the query has the field, be it empty.
    bool HasQueryField(std::string_view name) const;
};

/// The answer to an HTTP request.
struct ServerReply {
    ReplyStatus Status = ReplyStatus::Ok;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";
    std::string Location;
    /// Whole seconds after which a refused caller would be let in: `Retry-After`.
    std::optional<int> RetryAfter;
};

/// Ends the handling of a request with an error status.
class Refusal : public std::exception {
public:
    explicit Refusal(ServerReply reply) : Reply(std::move(reply)) {}
    Refusal(ReplyStatus status, std::string text) : Reply{.Status = status, .Body = std::move(text)} {}

    const char* what() const noexcept override { return Reply.Body.c_str(); }

    ServerReply Reply;
};

/// The refusal of a caller who asks too often, which says in how many whole seconds the same request would be taken.
Refusal TooManyRequests(std::string text, int secondsToWait);

/// The decoded value of a field of a URL-encoded form.
std::string FieldOfForm(std::string_view form, std::string_view name);

ServerReply TextReply(std::string text);
ServerReply JsonTextReply(std::string json, ReplyStatus status = ReplyStatus::Ok);
ServerReply JsonReply(const Json& value, ReplyStatus status = ReplyStatus::Ok);

/// What `answer` returns, or the error reply for what it throws.
ServerReply ReplyOf(const std::function<ServerReply()>& answer);

using Responder = std::function<void(ServerReply)>;

/// Hands each request to the handler of its route, such as "GET /status". A route that ends in "/*" takes every last
/// segment. A handler may throw `Refusal`, or `JsonError` for a malformed body.
class Router {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;
    /// Answers later, on the network thread. It does not throw once it has passed the responder on.
    using DeferredHandler = std::function<void(const ServerRequest&, const Responder&)>;

    void Add(std::string route, Handler handler);
    void AddDeferred(std::string route, DeferredHandler handler);

    void Handle(const ServerRequest& request, const Responder& respond) const;

private:
    std::map<std::string, DeferredHandler> m_Handlers;
};

} // namespace Pipstone
