#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Text.h"
#include "server/Backend.h"
#include "support/TemporaryFolder.h"

#include <array>

namespace Pipstone {
namespace {

void Require(bool holds, std::string_view finding)
{
    if (!holds) {
        fmt::print(stderr, "Finding: {}\n", finding);
        std::abort();
    }
}

/// With no factors a check value does not depend on what it covers, so changed requests still pass.
ServerSettings SettingsIn(const TemporaryFolder& folder)
{
    SetDataFolder(folder.Path());
    ServerSettings settings = ServerSettings::Load({"PasswordKibibytes=8", "PublicAddress=http://localhost"});
    for (auto& [key, factor] : settings.CheckFactors) {
        factor = 0;
    }
    return settings;
}

/// A signed-in player with a connection to the realtime database.
struct Caller final : IFrameSink {
    void Send(std::string frame) override { Require(Json::accept(frame), frame); }
    void Close() override { IsClosed = true; }

    std::map<std::string, std::string> Headers;
    /// What nobody could guess, by the word that stands for it in the input.
    std::map<std::string, std::string> Words;
    bool IsClosed = false;
    std::unique_ptr<IFrameHandler> Session;
};

/// A server with two players. Each line of the input is "METHOD /path?query body", a frame for the realtime
/// database, or "-" to change the player. "$LAST" is the last answer that was plain text, such as a room's code.
class ServerFuzzer {
public:
    ServerFuzzer()
    {
        for (const char* name : {"ann", "bob"}) {
            SignUp(name);
            RegisterDevice(name);
            m_Turn ^= 1U;
        }
    }

    /// Signing up takes far longer than an input, so one server takes several.
    bool IsFresh() const
    {
        return m_Lines < 300 && std::ranges::all_of(m_Callers, [](const Caller& caller) { return !caller.IsClosed; });
    }

    void Try(std::string line)
    {
        ++m_Lines;
        for (const auto& [word, value] : Current().Words) {
            line = ReplaceAll(line, word, value);
        }
        line = ReplaceAll(line, "$LAST", m_LastText);
        if (line == "-") {
            m_Turn ^= 1U;
        } else if (line.starts_with("GET ") || line.starts_with("POST ")) {
            Call(line);
        } else if (!Current().IsClosed) {
            Current().Session->OnFrame(line);
        }
    }

private:
    Caller& Current() { return m_Callers.at(m_Turn); }

    std::string Call(std::string_view line)
    {
        const auto take = [](std::string_view& text, char separator) {
            const std::string_view head = text.substr(0, text.find(separator));
            text.remove_prefix(std::min(head.size() + 1, text.size()));
            return head;
        };
        ServerRequest request{.Method = std::string(take(line, ' ')), .Headers = Current().Headers};
        std::string_view target = take(line, ' ');
        request.Path = take(target, '?');
        request.Query = target;
        request.Body = line;

        const ServerReply reply = m_Backend.Answer(request);
        Require(reply.Status != ReplyStatus::InternalError, request.Path);
        Require(reply.Location.find_first_of("\r\n") == std::string::npos, "A line break in a header");
        if (reply.Status == ReplyStatus::Ok && reply.ContentType.starts_with("text/plain")) {
            m_LastText = reply.Body;
        }
        return reply.Body;
    }

    void SignUp(const std::string& name)
    {
        const Json body = {{"email", name + "@example.org"}, {"password", "secret"}, {"displayName", name}};
        Json account = Json::parse(Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp " + body.dump()));
        const std::string user = account["localId"];
        const std::string token = account["idToken"];
        const CheckValues checks([](std::string_view) { return 0; });

        Caller& caller = Current();
        caller.Headers["authorization"] = "x-token " + token;
        caller.Words = {{"$USER", user},
                        {"$TOKEN", token},
                        {"$REFRESH", account["refreshToken"]},
                        {"$REPORT", checks.OfReport({.UserID = user})},
                        {"$SCORE", checks.OfScore(0, false, 0)}};
        caller.Session = m_Backend.OpenSession(caller, "localhost");
        Try(R"({"t":"d","d":{"r":1,"a":"auth","b":{"cred":"$TOKEN"}}})");
        Require(caller.Session->IsSignedIn(), "The sign-in was refused");
    }

    void RegisterDevice(const std::string& name)
    {
        Json device = Json::parse(Call("POST /auth/registerdevice/ " + Json{{"device_udid", name}}.dump()));
        const auto sign = [&](const std::string& rest) {
            const std::string text = "iid=" + device["InstallationID"].get<std::string>() + rest;
            Current().Headers["x-auth-token"] =
                "CV_V1 " + ToBase64(ToHex(HmacSha1(device["SecretKey"].get<std::string>(), text)));
        };
        sign("");
        sign(";sid=" + Json::parse(Call("POST /auth/startsession/"))["SessionID"].get<std::string>());
        Current().Headers["x-user-auth-token"] = Json::parse(Call("GET /users/getanon"))["token"];
    }

    TemporaryFolder m_Folder;
    Database m_Database{m_Folder.Path() + "/pipstone.db"};
    Backend m_Backend{SettingsIn(m_Folder), m_Database};
    std::array<Caller, 2> m_Callers;
    std::size_t m_Turn = 0;
    int m_Lines = 0;
    std::string m_LastText;
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Pipstone;
    const Subscription failures =
        Log::Subscribe([](const LogEntry& entry) { Require(entry.Type != LogType::Exception, entry.Message); });

    static std::optional<ServerFuzzer> fuzzer;
    if (!fuzzer || !fuzzer->IsFresh()) {
        fuzzer.emplace();
    }
    for (const std::string& line : Split(std::string(data, data + size), '\n')) {
        fuzzer->Try(line);
    }
    return 0;
}
