/*
 * Turns the frames of one connection into actions on the realtime tree and answers each parsed
 * command with its own number. Reads, writes and new listeners must pass the access rules before
 * they reach the tree. Lobby activity then goes on to the matchmaker, which reads the entry from
 * the tree and so has to come second. Changes in the tree return through the listener callback and
 * go out as frames without a number.
 */
#include "server/realtime/RealtimeSession.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Random.h"
#include "server/accounts/Tokens.h"
#include "server/realtime/AccessRules.h"
#include "server/realtime/Matchmaker.h"
#include "server/realtime/SessionRoster.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

constexpr std::string_view KeepAlive = "0";
constexpr const char* Done = "{}";

} // namespace

/// A request frame, flattened.
struct RealtimeSession::Command {
    // Gives nothing when the text is not JSON, or a needed member is missing or of the wrong type:
    // at() and value() throw, and the catch turns that into an empty result.
    static std::optional<Command> Parse(std::string_view frame)
    {
        Json root = ParseJson(frame).value_or(Json());
        try {
            Json& request = root.at("d");
            Json& body = request["b"];
            if (body.is_null()) {
                body = Json::object();
            }
            if (!request.at("r").is_number_integer()) {
                return std::nullopt;
            }
            // A missing "d" is read as null, so a write without a value counts as a removal.
            return Command{.Number = request.at("r").get<std::int64_t>(),
                           .Action = request.at("a").get<std::string>(),
                           .Path = body.value("p", ""),
                           .Credential = body.value("cred", ""),
                           .Value = std::move(body["d"])};
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    }

    std::int64_t Number = 0;
    std::string Action;
    std::string Path;
    std::string Credential;
    Json Value;
};

RealtimeSession::RealtimeSession(IFrameSink& sink, std::string_view host, const Tokens& tokens, RealtimeTree& tree,
                                 Matchmaker& matchmaker, SessionRoster& roster)
    : m_Sink(sink), m_Tokens(tokens), m_Tree(tree), m_Matchmaker(matchmaker), m_Roster(roster)
{
    m_Roster.Join(*this);
    const Json greeting = {
        {"ts", ToUnixMilliseconds(Clock::UtcTicks())}, {"v", "5"}, {"h", host}, {"s", SecureRandomHex(8)}};
    m_Sink.Send(JsonText({{"t", "c"}, {"d", {{"t", "h"}, {"d", greeting}}}}));
}

RealtimeSession::~RealtimeSession()
{
    SignOut();
    m_Roster.Leave(*this);
}

void RealtimeSession::OnFrame(std::string_view frame)
{
    m_LastHeard = Clock::RealTime();
    if (frame == KeepAlive) {
        return;
    }
    std::optional<Command> command = Command::Parse(frame);
    if (!command) {
        // Without a command there is no request number to reply to.
        m_Sink.Close();
        return;
    }
    const Outcome result = Perform(*command);
    // The result is JSON text already and goes in unquoted: command 7 ending in Done gets
    // {"t":"d","d":{"r":7,"b":{"s":"ok","d":{}}}}.
    m_Sink.Send(fmt::format(R"({{"t":"d","d":{{"r":{},"b":{{"s":"{}","d":{}}}}}}})", command->Number,
                            result ? "ok" : "permission_denied", result.value_or(R"("Permission denied")")));
}

void RealtimeSession::End()
{
    SignOut();
    m_Roster.Leave(*this);
    m_Sink.Close();
}

void RealtimeSession::OnValue(const TreePath& path, std::string_view json)
{
    m_Sink.Send(fmt::format(R"({{"t":"d","d":{{"a":"d","b":{{"p":"{}","d":{}}}}}}})", path.Text(), json));
}

RealtimeSession::Outcome RealtimeSession::Perform(Command& command)
{
    const std::string& action = command.Action;
    // Signing in has to work before there is a user, and these first actions use no path, so they
    // precede both checks.
    if (action == "auth") {
        return SignIn(command.Credential);
    }
    if (action == "unauth") {
        SignOut();
        return Done;
    }
    if (action == "s") {
        return Done;
    }

    const std::optional<TreePath> path = TreePath::Parse(command.Path);
    if (!path) {
        NoteFault("a path that leads nowhere");
        return std::nullopt;
    }
    if (!IsSignedIn()) {
        return std::nullopt;
    }
    if (action == "p") {
        return Put(*path, std::move(command.Value));
    }
    if (action == "g") {
        return Get(*path);
    }
    if (action == "q") {
        return Listen(*path);
    }
    if (action == "n") {
        StopListening(*path);
        return Done;
    }
    return std::nullopt;
}

RealtimeSession::Outcome RealtimeSession::SignIn(std::string_view token)
{
    const std::optional<std::string> user = m_Tokens.Verify(TokenPurpose::Identity, token);
    if (!user) {
        return std::nullopt;
    }
    // A new token for the same user keeps the listeners, while another user's token first drops
    // all that was held for the old one.
    if (*user != m_User) {
        SignOut();
        m_User = *user;
        m_Roster.SignIn(*this, m_User);
    }
    return Done;
}

RealtimeSession::Outcome RealtimeSession::Put(const TreePath& path, Json value)
{
    if (!MayWrite(m_Tree, m_User, path, value)) {
        return std::nullopt;
    }
    m_Tree.Write(path, std::move(value));
    if (path.Top == Branch::Lobby) {
        m_Matchmaker.Offer(m_User);
    }
    return Done;
}

RealtimeSession::Outcome RealtimeSession::Get(const TreePath& path) const
{
    // The game reads a match again when it finds none, but gives up when it is denied.
    const bool isAbsentMatch = path.Top == Branch::Matches && !m_Tree.Exists(path);
    // An absent match answers "ok" with null, but an existing match between other players is
    // denied.
    return isAbsentMatch || MayRead(m_Tree, m_User, path) ? Outcome(m_Tree.Read(path)) : std::nullopt;
}

RealtimeSession::Outcome RealtimeSession::Listen(const TreePath& path)
{
    // A repeat does not count against the limit: with 32 paths held, a new one is denied, but a
    // held one passes and has its value sent afresh.
    const bool isNew = std::ranges::count(m_Listened, path) == 0;
    if (!MayRead(m_Tree, m_User, path) || (isNew && m_Listened.size() >= MaxListeners)) {
        return std::nullopt;
    }
    if (isNew) {
        m_Listened.push_back(path);
    }
    // The tree calls OnValue from within this call, so the current value goes out before the "ok".
    m_Tree.Listen(path, *this);
    if (path.Top == Branch::Lobby) {
        m_Matchmaker.Offer(m_User);
    }
    return Done;
}

void RealtimeSession::StopListening(const TreePath& path)
{
    if (std::erase(m_Listened, path) == 0) {
        return;
    }
    m_Tree.StopListening(path, *this);
    // The whole record is tested, so the user goes on waiting while any listener to the entry
    // remains, on this connection or another.
    if (path.Top == Branch::Lobby && !m_Tree.IsWatched(path)) {
        m_Matchmaker.Withdraw(m_User);
    }
}

void RealtimeSession::NoteFault(std::string_view fault)
{
    // A client that repeats a fault must not flood the log.
    if (!std::exchange(m_HasNotedFault, true)) {
        Log::Warning("[Database] Refused {} from a connection, and will not say so again for it", fault);
    }
}

void RealtimeSession::SignOut()
{
    // This connection's listeners go first, or the test below would count them and leave the user
    // waiting. The name is cleared last because the steps before need it.
    for (const TreePath& path : std::exchange(m_Listened, {})) {
        m_Tree.StopListening(path, *this);
    }
    // The user may have reconnected, and be waiting on the newer connection.
    if (!m_Tree.IsWatched({Branch::Lobby, m_User})) {
        m_Matchmaker.Withdraw(m_User);
    }
    m_Roster.SignOut(*this, m_User);
    m_User.clear();
}

} // namespace Pipstone
