/*
 * Finds a request's handler by method and path, and turns what it throws into an error reply.
 * Plain handlers are wrapped as deferred ones, so that `Handle` calls both in the same way. Query
 * and form fields go through one search, which decodes values but compares names as they are
 * written.
 */
#include "server/net/Router.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Text.h"

namespace Pipstone {
namespace {

/// The reply for the exception that is being handled.
ServerReply ReplyToFailure()
{
    // Rethrows to sort the exception by its type, so this may only be called while one is being
    // handled.
    try {
        throw;
    } catch (const Refusal& refusal) {
        return refusal.Reply;
    } catch (const JsonError& error) {
        return {.Status = ReplyStatus::BadRequest, .Body = error.what()};
    } catch (const std::exception& error) {
        // The details go to the log alone; the caller gets a fixed text.
        Log::Exception(error);
        return {.Status = ReplyStatus::InternalError, .Body = "The server failed"};
    }
}

std::optional<std::string> FindFieldOfForm(std::string_view form, std::string_view name)
{
    for (std::size_t start = 0; start < form.size();) {
        // After the last "&" the find gives npos, and the length then reaches to the end of the
        // form.
        const std::string_view field = form.substr(start, form.find('&', start) - start);
        // The "=" must follow the name directly: in "ab=1&a=2" a search for "a" passes over "ab"
        // and gives "2".
        if (field.starts_with(name) && field.substr(name.size()).starts_with('=')) {
            // Pluses become spaces before the decoding, so that an encoded "%2B" stays a plus.
            return PercentDecode(ReplaceAll(field.substr(name.size() + 1), "+", " "));
        }
        start += field.size() + 1;
    }
    return std::nullopt;
}

} // namespace

std::string ServerRequest::Header(const std::string& lowerCaseName) const
{
    const auto header = Headers.find(lowerCaseName);
    return header == Headers.end() ? "" : header->second;
}

std::string ServerRequest::QueryField(std::string_view name) const
{
    return FieldOfForm(Query, name);
}

std::string ServerRequest::FormField(std::string_view name) const
{
    return FieldOfForm(Body, name);
}

bool ServerRequest::HasQueryField(std::string_view name) const
{
    return FindFieldOfForm(Query, name).has_value();
}

std::string FieldOfForm(std::string_view form, std::string_view name)
{
    return FindFieldOfForm(form, name).value_or("");
}

Refusal TooManyRequests(std::string text, int secondsToWait)
{
    return Refusal(
        ServerReply{.Status = ReplyStatus::TooManyRequests, .Body = std::move(text), .RetryAfter = secondsToWait});
}

ServerReply TextReply(std::string text)
{
    return {.Body = std::move(text)};
}

ServerReply JsonTextReply(std::string json, ReplyStatus status)
{
    return {.Status = status, .Body = std::move(json), .ContentType = "application/json"};
}

ServerReply JsonReply(const Json& value, ReplyStatus status)
{
    return JsonTextReply(JsonText(value), status);
}

ServerReply ReplyOf(const std::function<ServerReply()>& answer)
{
    try {
        return answer();
    } catch (const std::exception&) {
        return ReplyToFailure();
    }
}

void Router::Add(std::string route, Handler handler)
{
    AddDeferred(std::move(route),
                [answer = std::move(handler)](const ServerRequest& request, const Responder& respond) {
                    respond(answer(request));
                });
}

void Router::AddDeferred(std::string route, DeferredHandler handler)
{
    // A route added twice keeps its first handler.
    m_Handlers.emplace(std::move(route), std::move(handler));
}

void Router::Handle(const ServerRequest& request, const Responder& respond) const
{
    const std::string route = request.Method + " " + request.Path;
    auto handler = m_Handlers.find(route);
    if (handler == m_Handlers.end()) {
        handler = m_Handlers.find(route.substr(0, route.rfind('/')) + "/*");
    }
    try {
        if (handler == m_Handlers.end()) {
            throw Refusal(ReplyStatus::NotFound, "No such route");
        }
        handler->second(request, respond);
    } catch (const std::exception&) {
        // Reached only by what is thrown during the call, not by work a handler has put off.
        respond(ReplyToFailure());
    }
}

} // namespace Pipstone
