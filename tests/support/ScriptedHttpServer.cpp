/*
 * Answers one request on each connection from a script set by the test. `Serve` collects bytes
 * until `Parse` finds a whole request, `ReplyTo` records it and chooses the reply, and `Serve`
 * sends that. The script and the recorded requests are shared between the test and the
 * connections, so both are touched only under `m_Mutex`.
 */
#include "support/ScriptedHttpServer.h"

#include "base/Numbers.h"
#include "base/PendingWork.h"
#include "base/Text.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

/// Nothing while the request is not all there.
std::optional<ReceivedRequest> Parse(const std::string& bytes)
{
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        return std::nullopt;
    }
    const std::vector<std::string> lines = Split(bytes.substr(0, headEnd), '\n');
    const std::vector<std::string> words = Split(lines.front(), ' ');
    // The added "?" makes sure of a second part: "/a" gives "/a" and an empty query, "/a?b=1"
    // gives "/a" and "b=1".
    const std::vector<std::string> target = Split(words.at(1) + "?", '?');
    ReceivedRequest request{
        .Method = words[0], .Path = target[0], .Query = target[1], .Body = bytes.substr(headEnd + 4)};
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::size_t colon = line.find(':');
        request.Headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    // A missing header gets an empty entry here, and a length that is no number counts as 0, so
    // such a request is complete once its head is.
    const auto length = ParseNumber<std::size_t>(request.Headers["content-length"]);
    return request.Body.size() >= length.value_or(0) ? std::optional(request) : std::nullopt;
}

} // namespace

void ScriptedHttpServer::Script(const std::string& path, std::deque<ScriptedReply> replies)
{
    const std::scoped_lock lock(m_Mutex);
    // Replaces whatever replies the path had left.
    m_Script[path] = std::move(replies);
}

std::vector<ReceivedRequest> ScriptedHttpServer::TakeRequests()
{
    const std::scoped_lock lock(m_Mutex);
    return std::exchange(m_Requests, {});
}

std::vector<std::string> ScriptedHttpServer::TakePaths()
{
    std::vector<std::string> paths;
    // This empties the record too, so a request seen here is not given by a later `TakeRequests`.
    for (const ReceivedRequest& request : TakeRequests()) {
        paths.push_back(request.Path);
    }
    return paths;
}

void ScriptedHttpServer::Start()
{
    // The port is 0 for the first start and afterwards the one that the listener reported, which
    // is how a restart keeps the address.
    m_Port = m_Listener.emplace([this](int socket) { Serve(socket); }, m_Port).Port();
}

void ScriptedHttpServer::Serve(int socket)
{
    std::string bytes;
    std::optional<ReceivedRequest> request;
    while (!request) {
        const std::string more = ReceiveSome(socket);
        // Nothing more came before the request was whole, so it is neither recorded nor does it
        // use up a reply.
        if (more.empty()) {
            return;
        }
        request = Parse(bytes += more);
    }
    const ScriptedReply reply = ReplyTo(std::move(*request));
    if (reply.Status == ScriptedReply::Silence) {
        const PendingWork::HeldOnPurpose held;
        // Keeps the connection open until the client sends more or gives up.
        ReceiveSome(socket);
    } else if (reply.Status == ScriptedReply::Raw) {
        SendAll(socket, reply.Body);
    } else {
        // Each extra header brings its own line end, so the "\r\n" after them makes the blank line
        // before the body, with or without headers.
        SendAll(socket, fmt::format("HTTP/1.1 {} Scripted\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}",
                                    reply.Status, reply.Body.size(), reply.Headers, reply.Body));
    }
}

ScriptedReply ScriptedHttpServer::ReplyTo(ReceivedRequest request)
{
    const std::scoped_lock lock(m_Mutex);
    // The path is read before the request is moved away. An unknown path gets an empty queue, and
    // so 404.
    std::deque<ScriptedReply>& replies = m_Script[request.Path];
    m_Requests.push_back(std::move(request));
    ScriptedReply reply = replies.empty() ? ScriptedReply{.Status = 404} : replies.front();
    // With replies 500 and 200, the first request gets 500 and removes it; the second and later
    // ones get 200, which stays.
    if (replies.size() > 1) {
        replies.pop_front();
    }
    return reply;
}

} // namespace Pipstone
