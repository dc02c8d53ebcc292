/*
 * Feeds lines of text to a server inside this process and aborts on the first answer, frame or
 * logged exception that breaks a rule. `Try` fills in the words that stand for values only the
 * server knows, then turns the line into a request, raw bytes or a database frame from the current
 * player. Requests end in `Send`, which checks the form of the answer. The constructor signs both
 * players up along the same path, and a server lives on across inputs until `IsFresh` gives it up.
 */
#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Text.h"
#include "server/Backend.h"
#include "support/TemporaryFolder.h"

#include <array>
#include <set>

namespace Pipstone {
namespace {

void Require(bool holds, std::string_view finding)
{
    // An abort, not an exception, so that no handler on the way can swallow the finding and
    // libFuzzer reports the input.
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
    // Only noted here: `Try` then drops this player's frames, and `IsFresh` has the server
    // replaced before the next input.
    void Close() override { IsClosed = true; }

    std::map<std::string, std::string> Headers;
    /// What nobody could guess, by the word that stands for it in the input.
    std::map<std::string, std::string> Words;
    bool IsClosed = false;
    std::unique_ptr<IFrameHandler> Session;
};

/// A server with two players. Each line of the input is "METHOD /path?query body", "RAW " and the bytes of a request
/// with "|" for each line break, a frame for the realtime database, or "-" to change the player. "$LAST" is the last
/// answer that was plain text, such as a room's code. Requests go through the same reading as on the port.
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
        // Asked only between inputs, so a long input may go past 300. The sign-ins of the two
        // players have already counted as two lines.
        return m_Lines < 300 && std::ranges::all_of(m_Callers, [](const Caller& caller) { return !caller.IsClosed; });
    }

    void Try(std::string line)
    {
        ++m_Lines;
        for (const auto& [word, value] : Current().Words) {
            line = ReplaceAll(line, word, value);
        }
        // After the other words, so that any of them inside the server's own text stay as they
        // are.
        line = ReplaceAll(line, "$LAST", m_LastText);
        if (line == "-") {
            m_Turn ^= 1U;
        } else if (line.starts_with("GET ") || line.starts_with("POST ")) {
            Call(line);
        } else if (line.starts_with(RawPrefix)) {
            // "RAW GET / HTTP/1.1||" becomes a request line and the empty line that ends the head.
            Send(ReplaceAll(line.substr(RawPrefix.size()), "|", "\r\n"));
        } else if (!Current().IsClosed) {
            Current().Session->OnFrame(line);
        }
    }

private:
    static constexpr std::string_view RawPrefix = "RAW ";

    Caller& Current() { return m_Callers.at(m_Turn); }

    /// "METHOD /path?query body", sent with the current player's headers.
    std::string Call(std::string_view line)
    {
        // Cuts off the text before the separator and drops the separator too. Without one, the
        // whole text is taken, and `min` keeps the cut within it. From `POST /a {"x":1}` come
        // "POST" and "/a", and what is left in `line` is the body.
        const auto take = [](std::string_view& text, char separator) {
            const std::string_view head = text.substr(0, text.find(separator));
            text.remove_prefix(std::min(head.size() + 1, text.size()));
            return head;
        };
        const std::string_view method = take(line, ' ');
        const std::string_view target = take(line, ' ');
        std::string request = fmt::format("{} {} HTTP/1.1\r\nHost: localhost\r\n", method, target);
        for (const auto& [name, value] : Current().Headers) {
            request += fmt::format("{}: {}\r\n", name, value);
        }
        request += fmt::format("Content-Length: {}\r\n\r\n{}", line.size(), line);
        return Send(request);
    }

    /// Gives the body of the answer.
    std::string Send(const std::string& request)
    {
        const std::string answer = m_Backend.Answer(request);
        if (answer.empty()) {
            return {};
        }
        const std::size_t headEnd = answer.find("\r\n\r\n");
        Require(headEnd != std::string::npos, "An answer without the end of its head");
        // Keeps the line break of the last header, so that the checks below can expect one after
        // each header.
        const std::string_view head = std::string_view(answer).substr(0, headEnd + 2);
        std::string body = answer.substr(headEnd + 4);
        // "HTTP/1.1 " is nine characters and the status three more, so `substr(9, 3)` below has
        // its digits.
        Require(head.starts_with("HTTP/1.1 ") && head.size() > 12, "A malformed status line");
        std::set<std::string> names;
        std::vector<std::string> fields = Split(head.substr(head.find("\r\n") + 2), '\n');
        fields.pop_back();
        for (const std::string& field : fields) {
            const std::size_t colon = field.find(": ");
            // The pieces were cut at '\n', so each must hold a single '\r', at its end. A bare
            // '\n' inside a value would leave a piece without one.
            Require(field.ends_with('\r') && field.find('\r') == field.size() - 1 && colon != std::string::npos,
                    "A line break in a header");
            Require(names.insert(field.substr(0, colon)).second, "A header twice");
        }
        Require(head.find(fmt::format("\r\nContent-Length: {}\r\n", body.size())) != std::string::npos,
                "The length of the body is wrong");
        const int status = std::stoi(std::string(head.substr(9, 3)));
        Require(status != static_cast<int>(ReplyStatus::InternalError), request.substr(0, request.find('\r')));
        if (status == static_cast<int>(ReplyStatus::Ok) &&
            head.find("\r\nContent-Type: text/plain") != std::string::npos) {
            m_LastText = body;
        }
        return body;
    }

    void SignUp(const std::string& name)
    {
        const Json body = {{"email", name + "@example.org"}, {"password", "secret"}, {"displayName", name}};
        Json account = Json::parse(Call("POST /identitytoolkit.googleapis.com/v1/accounts:signUp " + body.dump()));
        const std::string user = account["localId"];
        const std::string token = account["idToken"];
        // Zero for each factor, as in `SettingsIn`, so that both sides reckon the same check
        // values.
        const CheckValues checks([](std::string_view) { return 0; });

        Caller& caller = Current();
        caller.Headers["authorization"] = "x-token " + token;
        caller.Words = {{"$USER", user},
                        {"$TOKEN", token},
                        {"$REFRESH", account["refreshToken"]},
                        {"$REPORT", checks.OfReport({.UserID = user})},
                        {"$SCORE", checks.OfScore(0, false, 0)}};
        caller.Session = m_Backend.OpenSession(caller, "localhost");
        // Needs `Words` to be filled in already, as `Try` puts the token in place of "$TOKEN".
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
        // Starting a session is itself a request, signed for the installation alone. In the next
        // line that request is sent before `sign` replaces the header, so only what follows it is
        // signed with the session's ID.
        sign("");
        sign(";sid=" + Json::parse(Call("POST /auth/startsession/"))["SessionID"].get<std::string>());
        Current().Headers["x-user-auth-token"] = Json::parse(Call("GET /users/getanon"))["token"];
    }

    // The order of these members matters: the database lies in the folder, and the backend is made
    // from both. Destruction runs backwards, so the sessions in `m_Callers` go before the backend
    // that opened them.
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
    // Subscribed before a server is made, so that an exception logged during the sign-ups counts
    // too.
    const Subscription failures =
        Log::Subscribe([](const LogEntry& entry) { Require(entry.Type != LogType::Exception, entry.Message); });

    static std::optional<ServerFuzzer> fuzzer;
    if (!fuzzer || !fuzzer->IsFresh()) {
        // `emplace` destroys the old server before it makes the new one.
        fuzzer.emplace();
    }
    for (const std::string& line : Split(std::string(data, data + size), '\n')) {
        fuzzer->Try(line);
    }
    return 0;
}
