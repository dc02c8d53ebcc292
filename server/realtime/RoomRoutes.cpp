/*
 * Answers the two private-room requests by authorizing the sender and handing the query's numbers
 * to the matchmaker; a success is answered with the matchmaker's text, a failed creation by
 * throwing and a failed join with a numbered reason.
 */
#include "server/realtime/RoomRoutes.h"

#include "base/Numbers.h"
#include "server/accounts/Accounts.h"
#include "server/net/Router.h"
#include "server/realtime/Matchmaker.h"

namespace Pipstone {
namespace {

// Text that does not parse as a number becomes -1, so the matchmaker must cope with that value.
int NumberInQuery(const ServerRequest& request, std::string_view name)
{
    return ParseNumber(request.QueryField(name)).value_or(-1);
}

ServerReply FailedJoin(ReplyStatus status, JoinFailure failure)
{
    return {.Status = status, .Body = std::to_string(static_cast<int>(failure))};
}

ServerReply CreateRoom(const Accounts& accounts, Matchmaker& matchmaker, const ServerRequest& request)
{
    const MatchKind kind{.Mode = NumberInQuery(request, "m"), .Version = NumberInQuery(request, "v")};
    if (const std::optional<std::string> code = matchmaker.CreateRoom(accounts.Authorize(request), kind)) {
        return TextReply(*code);
    }
    throw Refusal(ReplyStatus::BadRequest, "No such room can be created now");
}

ServerReply JoinRoom(const Accounts& accounts, Matchmaker& matchmaker, const ServerRequest& request)
{
    std::string user;
    // Caught here, unlike in CreateRoom, so that a refused join keeps its status but carries a
    // JoinFailure number as its body.
    try {
        user = accounts.Authorize(request);
    } catch (const Refusal& refusal) {
        return FailedJoin(refusal.Reply.Status, JoinFailure::Refused);
    }

    const auto result = matchmaker.JoinRoom(user, NumberInQuery(request, "v"), request.QueryField("rid"));
    if (const auto* failure = std::get_if<JoinFailure>(&result)) {
        return FailedJoin(*failure == JoinFailure::NoSuchRoom ? ReplyStatus::NotFound : ReplyStatus::Forbidden,
                          *failure);
    }
    return TextReply(std::get<std::string>(result));
}

} // namespace

void AddRoomRoutes(Router& router, const Accounts& accounts, Matchmaker& matchmaker)
{
    // bind_front copies its arguments, so the wrappers make it hold references; both objects must
    // outlive the routes.
    router.Add("POST /createRoom", std::bind_front(CreateRoom, std::cref(accounts), std::ref(matchmaker)));
    router.Add("POST /joinRoom", std::bind_front(JoinRoom, std::cref(accounts), std::ref(matchmaker)));
}

} // namespace Pipstone
