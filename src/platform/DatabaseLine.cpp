/*
 * Wraps one web socket as numbered requests and a queue of arrivals. `Send` numbers a request and
 * notes it in `m_Expected`; `Receive` turns the answer into an `Arrival` and clears the note, and
 * the owner collects it with `Take`. The oldest note tells `IsLost` when the server has been
 * silent for too long. A line that has ended does not recover, so its owner makes a new one.
 */
#include "platform/DatabaseLine.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/FirebaseAuth.h"
#include "platform/NetworkWork.h"

#include <QWebSocket>

namespace Pipstone {
namespace {

constexpr Seconds KeepAliveInterval = 45s;
constexpr quint64 MaxFrameBytes = 256 * 1024;

std::string DatabaseAddress()
{
    std::string address = Settings::Text("DatabaseUrl");
    if (address.starts_with("http")) {
        address.replace(0, 4, "ws");
    }
    return address + "/.ws?v=5&ns=" + PercentEncode(Settings::Text("DatabaseName"));
}

std::string ValueText(const Json& value)
{
    return value.is_null() ? std::string() : JsonText(value);
}

} // namespace

DatabaseLine::DatabaseLine() : m_Socket(std::make_unique<QWebSocket>())
{
    const std::string address = DatabaseAddress();
    if (!Http::IsSafeAddress(address)) {
        Log::Warning("[Database] A plain connection to another machine needs the setting \"AllowPlainHttp\"");
        // The line is lost from the start, so a waiting sign-in gives up at once.
        End();
        return;
    }
    QWebSocket* socket = m_Socket.get();
    socket->setMaxAllowedIncomingMessageSize(MaxFrameBytes);
    socket->setMaxAllowedIncomingFrameSize(MaxFrameBytes);
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [this](const QString& frame) { Receive(frame.toStdString()); });
    QObject::connect(socket, &QWebSocket::stateChanged, socket, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) {
            End();
        }
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket, [this] { End(); });
    // Noted before opening, so that a connection that never gets its greeting also runs out of
    // time.
    Expect(0);
    socket->open(QUrl(QString::fromStdString(address)));
}

DatabaseLine::~DatabaseLine()
{
    // Aborting changes the socket's state, which would otherwise call `End` on an object that is
    // being destroyed.
    QObject::disconnect(m_Socket.get(), nullptr, m_Socket.get(), nullptr);
    // Nothing that is still buffered may reach the server after a newer connection has.
    m_Socket->abort();
}

bool DatabaseLine::IsLost() const
{
    // Request numbers rise with time, so the first entry of the map is the oldest, and checking it
    // is enough.
    return m_HasEnded || (!m_Expected.empty() && Clock::RealTime() - m_Expected.begin()->second.Since > BackendTimeout);
}

std::int64_t DatabaseLine::Send(std::string_view action, std::string_view body)
{
    // Counting up first makes 1 the first request and leaves 0 to the greeting.
    Expect(++m_LastRequest);
    m_Socket->sendTextMessage(QString::fromStdString(
        fmt::format(R"({{"t":"d","d":{{"r":{},"a":"{}","b":{}}}}})", m_LastRequest, action, body)));
    m_LastSent = Clock::RealTime();
    return m_LastRequest;
}

void DatabaseLine::KeepAlive()
{
    // Each request postpones this too. No answer is noted as expected, so a keep-alive cannot make
    // the line count as lost.
    if (Clock::RealTime() - m_LastSent >= KeepAliveInterval) {
        m_Socket->sendTextMessage("0");
        m_LastSent = Clock::RealTime();
    }
}

std::optional<DatabaseLine::Arrival> DatabaseLine::Take()
{
    if (m_Arrivals.empty()) {
        return std::nullopt;
    }
    Arrival arrival = std::move(m_Arrivals.front());
    m_Arrivals.pop_front();
    return arrival;
}

void DatabaseLine::Expect(std::int64_t request)
{
    // After the end nothing would clear the entry, and its `Work` would be held until the line is
    // destroyed.
    if (!m_HasEnded) {
        m_Expected[request] = {.Since = Clock::RealTime(), .Work = BeginNetworkWork()};
    }
}

void DatabaseLine::Receive(const std::string& frame)
{
    if (m_HasEnded) {
        return;
    }
    // Unreadable text becomes null, on which `at` throws, so it ends the line like a frame with
    // missing members.
    Json root = ParseJson(frame).value_or(Json());
    try {
        Json& message = root.at("d");
        if (root.at("t") == "c") {
            if (message.at("t") == "h") {
                m_IsOpen = true;
                m_Expected.erase(0);
            }
        } else if (message.contains("r")) {
            const auto request = message["r"].get<std::int64_t>();
            const auto status = message.at("b").at("s").get<std::string>();
            m_Arrivals.push_back(
                {.Request = request, .Error = status == "ok" ? "" : status, .Value = ValueText(message["b"]["d"])});
            m_Expected.erase(request);
        } else if (message.at("a") == "d") {
            auto path = message.at("b").at("p").get<std::string>();
            // "/a/b" becomes "a/b", and a path of slashes alone becomes empty.
            path.erase(0, path.find_first_not_of('/'));
            m_Arrivals.push_back({.Path = std::move(path), .Value = ValueText(message["b"]["d"])});
        }
    } catch (const Json::exception&) {
        Log::Warning("[Database] The server sent an unreadable frame");
        End();
    }
}

void DatabaseLine::End()
{
    // May run more than once. Arrivals already queued stay and can still be taken.
    m_HasEnded = true;
    m_Expected.clear();
}

} // namespace Pipstone
