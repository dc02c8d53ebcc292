#include "server/net/WebServer.h"

#include "base/Log.h"
#include "base/Text.h"
#include "server/ServerSettings.h"
#include "server/net/BudgetAddress.h"
#include "server/net/Router.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <list>
#include <sstream>
#include <unordered_map>

// Beast is slow to compile, so everything that touches it is in this one file.

namespace Pipstone {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

using Tcp = asio::ip::tcp;
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<Tcp, Executor>;
using Timer = asio::steady_timer;
using WireRequest = http::request<http::string_body>;
using beast::error_code;

constexpr std::size_t MaxBodyBytes = 512 * 1024;
constexpr std::size_t MaxFrameBytes = 16 * 1024;
constexpr std::size_t MaxBacklogBytes = 256 * 1024;
constexpr int SystemBufferBytes = 64 * 1024;
constexpr auto ExchangeTimeLimit = 15s;
constexpr auto SignInTimeLimit = 30s;
constexpr auto SilenceLimit = 2min;
/// Connections taken in one turn of the loop, once one has come: a bound, so that a flood of them keeps no match's
/// message waiting for long.
constexpr int AcceptedAtOnce = 64;

/// What all connections share.
struct Site {
    const ServerSettings& Settings;
    const Router& Routes;
    FrameHandlerFactory MakeFrameHandler;
    int Connections = 0;
    std::unordered_map<std::string, int> ConnectionsByAddress;
};

/// Counts one open connection for as long as it lives.
class Admission {
public:
    Admission(Site& site, std::string address) : Home(site), Address(std::move(address))
    {
        ++Home.Connections;
        ++Home.ConnectionsByAddress[Address];
    }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    ~Admission()
    {
        --Home.Connections;
        if (--Home.ConnectionsByAddress[Address] == 0) {
            Home.ConnectionsByAddress.erase(Address);
        }
    }

    bool IsWithinLimits() const
    {
        const ServerSettings& settings = Home.Settings;
        return Home.Connections <= settings.MaxConnections &&
               (settings.BehindProxy || Home.ConnectionsByAddress[Address] <= settings.MaxConnectionsPerAddress);
    }

    Site& Home;
    const std::string Address;
};

ServerReply Malformed()
{
    return {.Status = ReplyStatus::BadRequest, .Body = "The request is malformed"};
}

/// The reply to a request that could not be read, if it deserves one.
std::optional<ServerReply> ReplyToUnreadable(error_code error)
{
    if (error == http::error::body_limit || error == http::error::header_limit ||
        error == http::error::buffer_overflow) {
        return ServerReply{.Status = ReplyStatus::TooLarge, .Body = "The request is too large"};
    }
    if (error != http::error::end_of_stream && error != beast::error::timeout) {
        return Malformed();
    }
    return std::nullopt;
}

/// A request that names a transfer coding but does not end in "chunked" has no end that both sides agree on: the
/// parser reads it as having no body, and the body would pass for the next request. HTTP/1.1 asks for a refusal.
error_code FramingError(const http::request_parser<http::string_body>& parser)
{
    const bool hasCoding = parser.get().count(http::field::transfer_encoding) > 0;
    return hasCoding && !parser.chunked() ? http::error::bad_transfer_encoding : error_code();
}

/// Nothing, if the proxy's word for the caller is not an address: it would get a budget of its own.
std::optional<ServerRequest> Translate(WireRequest& wire, const ServerSettings& settings,
                                       const std::string& callerAddress)
{
    const std::string_view target = wire.target();
    const std::size_t question = std::min(target.find('?'), target.size());
    ServerRequest request{.Method = wire.method_string(),
                          .Path = PercentDecode(target.substr(0, question)),
                          .Query = std::string(target.substr(std::min(question + 1, target.size()))),
                          .Body = std::move(wire.body()),
                          .CallerAddress = callerAddress};
    for (const auto& header : wire) {
        request.Headers[ToLower(header.name_string())] = header.value();
    }
    // Only the last entry is the proxy's own word; the caller can forge those before it. An empty one is no address
    // either: taking the proxy's own for it would put every such caller in one budget, or give a caller its own.
    if (settings.BehindProxy && request.Headers.contains("x-forwarded-for")) {
        const std::string forwarded = Split(request.Header("x-forwarded-for"), ',').back();
        std::optional<std::string> address = BudgetAddress(Trim(forwarded));
        if (!address) {
            return std::nullopt;
        }
        request.CallerAddress = std::move(*address);
    }
    return request;
}

void Compose(http::response<http::string_body>& response, ServerReply reply, bool keepAlive)
{
    response = {};
    response.result(static_cast<unsigned>(reply.Status));
    response.set(http::field::content_type, reply.ContentType);
    response.set(http::field::cache_control, "no-store");
    if (!reply.Location.empty()) {
        response.set(http::field::location, reply.Location);
    }
    if (reply.RetryAfter) {
        response.set(http::field::retry_after, std::to_string(*reply.RetryAfter));
    }
    response.keep_alive(keepAlive);
    response.body() = std::move(reply.Body);
    response.prepare_payload();
}

/// Carries frames between one WebSocket and its handler. Its pending operations keep it alive.
class SocketConnection final : public IFrameSink, public std::enable_shared_from_this<SocketConnection> {
public:
    SocketConnection(Socket socket, std::unique_ptr<Admission> admission)
        : m_Admission(std::move(admission)), m_Stream(std::move(socket)), m_SignInTimer(m_Stream.get_executor())
    {
        m_Stream.set_option(websocket::stream_base::timeout{
            .handshake_timeout = ExchangeTimeLimit, .idle_timeout = SilenceLimit, .keep_alive_pings = true});
        m_Stream.read_message_max(MaxFrameBytes);
        m_Stream.auto_fragment(false);
    }

    void Accept(const WireRequest& upgrade)
    {
        std::string host = upgrade[http::field::host];
        m_Stream.async_accept(upgrade, [self = shared_from_this(), host = std::move(host)](error_code error) {
            if (!error) {
                self->m_Handler = self->m_Admission->Home.MakeFrameHandler(*self, host);
                self->AwaitSignIn();
                self->Read();
            }
        });
    }

    void Send(std::string frame) override
    {
        m_BacklogBytes += frame.size();
        if (m_BacklogBytes > MaxBacklogBytes || !m_Stream.next_layer().is_open()) {
            Close();
            return;
        }
        m_Backlog.push_back(std::move(frame));
        if (m_Backlog.size() == 1) {
            Write();
        }
    }

    void Close() override { beast::close_socket(m_Stream.next_layer()); }

private:
    void AwaitSignIn()
    {
        m_SignInTimer.expires_after(SignInTimeLimit);
        m_SignInTimer.async_wait([weak = weak_from_this()](error_code) {
            const auto self = weak.lock();
            if (self && self->m_Handler && !self->m_Handler->IsSignedIn()) {
                self->Close();
            }
        });
    }

    void Read()
    {
        m_Stream.async_read(m_Frame,
                            [self = shared_from_this()](error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(error_code error)
    {
        if (error || !m_Stream.next_layer().is_open()) {
            m_Handler.reset();
            Close();
            return;
        }
        try {
            m_Handler->OnFrame({static_cast<const char*>(m_Frame.data().data()), m_Frame.size()});
        } catch (const std::exception& failure) {
            Log::Exception(failure);
            Close();
        }
        m_Frame.clear();
        Read();
    }

    void Write()
    {
        m_Stream.async_write(asio::buffer(m_Backlog.front()),
                             [self = shared_from_this()](error_code error, std::size_t) { self->OnWritten(error); });
    }

    void OnWritten(error_code error)
    {
        m_BacklogBytes -= m_Backlog.front().size();
        m_Backlog.pop_front();
        if (error) {
            Close();
        } else if (!m_Backlog.empty()) {
            Write();
        }
    }

    std::unique_ptr<Admission> m_Admission;
    websocket::stream<Socket, /*deflateSupported=*/false> m_Stream;
    Timer m_SignInTimer;
    beast::flat_buffer m_Frame;
    std::list<std::string> m_Backlog;
    std::size_t m_BacklogBytes = 0;
    std::unique_ptr<IFrameHandler> m_Handler;
};

/// Answers the requests of one connection in turn, until it ends or becomes a WebSocket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(Socket socket, std::unique_ptr<Admission> admission)
        : m_Admission(std::move(admission)), m_Stream(std::move(socket))
    {}

    void Read()
    {
        m_Parser.emplace().body_limit(MaxBodyBytes);
        m_Stream.expires_after(ExchangeTimeLimit);
        http::async_read(m_Stream, m_Buffer, *m_Parser,
                         [self = shared_from_this()](error_code error, std::size_t) { self->OnRead(error); });
    }

private:
    void OnRead(error_code error)
    {
        if (!error) {
            error = FramingError(*m_Parser);
        }
        m_KeepAlive = !error && m_Parser->keep_alive();
        if (!error) {
            Serve(m_Parser->release());
        } else if (std::optional<ServerReply> refusal = ReplyToUnreadable(error)) {
            Write(std::move(*refusal));
        }
    }

    void Serve(WireRequest wire)
    {
        const std::optional<ServerRequest> request = Translate(wire, m_Admission->Home.Settings, m_Admission->Address);
        if (!request) {
            Write(Malformed());
        } else if (request->Path == "/.ws" && websocket::is_upgrade(wire)) {
            std::make_shared<SocketConnection>(m_Stream.release_socket(), std::move(m_Admission))->Accept(wire);
        } else {
            m_Admission->Home.Routes.Handle(
                *request, [self = shared_from_this()](ServerReply reply) { self->Write(std::move(reply)); });
        }
    }

    void Write(ServerReply reply)
    {
        Compose(m_Response, std::move(reply), m_KeepAlive);
        m_Stream.expires_after(ExchangeTimeLimit);
        http::async_write(m_Stream, m_Response, [self = shared_from_this()](error_code error, std::size_t) {
            if (!error && self->m_KeepAlive) {
                self->Read();
            }
        });
    }

    std::unique_ptr<Admission> m_Admission;
    beast::basic_stream<Tcp, Executor> m_Stream;
    beast::flat_buffer m_Buffer{MaxBodyBytes};
    std::optional<http::request_parser<http::string_body>> m_Parser;
    http::response<http::string_body> m_Response;
    bool m_KeepAlive = false;
};

} // namespace

struct WebServer::Network {
    void After(Seconds delay, std::function<void()> action)
    {
        auto timer = std::make_shared<Timer>(Context, std::chrono::duration_cast<Timer::duration>(delay));
        timer->async_wait([timer, action = std::move(action)](error_code) { action(); });
    }

    void Accept()
    {
        Acceptor.async_accept(Context.get_executor(), [this](error_code error, Socket socket) {
            if (error) {
                // Most likely we are out of file descriptors, and trying again at once would spin.
                After(100ms, [this] { Accept(); });
                return;
            }
            Admit(std::move(socket));
            // Each accept that is asked for waits for its turn behind everything else that the loop has to do, which
            // while many players play on a busy core is long: a burst of sign-ins would be read a connection a turn,
            // for seconds that no line of the server sees. So those that wait already are taken now.
            for (int more = 1; more < AcceptedAtOnce; ++more) {
                Socket waiting(Context);
                if (Acceptor.accept(waiting, error)) {
                    break;
                }
                Admit(std::move(waiting));
            }
            Accept();
        });
    }

    void Admit(Socket socket)
    {
        error_code error;
        std::ignore = socket.set_option(Tcp::no_delay(true), error);
        // Left to itself the system would queue megabytes for a peer that does not read.
        std::ignore = socket.set_option(Socket::send_buffer_size(SystemBufferBytes), error);
        auto admission = std::make_unique<Admission>(
            Shared, BudgetAddress(socket.remote_endpoint(error).address().to_string()).value_or(""));
        if (!error && admission->IsWithinLimits()) {
            std::make_shared<HttpConnection>(std::move(socket), std::move(admission))->Read();
        }
    }

    // The context owns the connections, which need the site until they end.
    Site Shared;
    asio::io_context Context{1};
    Tcp::acceptor Acceptor{Context};
    asio::signal_set QuitSignals{Context, SIGINT, SIGTERM};
};

WebServer::WebServer(const ServerSettings& settings, const Router& router, FrameHandlerFactory makeFrameHandler)
    : m_Network(new Network{.Shared = {settings, router, std::move(makeFrameHandler)}})
{}

WebServer::~WebServer() = default;

std::string WebServer::Listen(const std::string& address, std::uint16_t port)
{
    try {
        m_Network->Acceptor = Tcp::acceptor(m_Network->Context, Tcp::endpoint(asio::ip::make_address(address), port));
        // The connections that already wait are taken without waiting for more.
        m_Network->Acceptor.non_blocking(true);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot listen on {}, port {}: {}", address, port, error.code().message()));
    }
    m_Network->Accept();
    const Tcp::endpoint endpoint = m_Network->Acceptor.local_endpoint();
    return fmt::format("http://{}:{}", endpoint.address().is_v6() ? "[" + address + "]" : address, endpoint.port());
}

void WebServer::Every(Seconds interval, std::function<void()> action)
{
    m_Network->After(interval, [this, interval, action = std::move(action)] {
        Every(interval, action);
        action();
    });
}

void WebServer::Post(std::function<void()> action)
{
    asio::post(m_Network->Context, std::move(action));
}

void WebServer::RunOne()
{
    m_Network->Context.run_one();
}

void WebServer::Run()
{
    m_Network->QuitSignals.async_wait([this](error_code, int) { m_Network->Context.stop(); });
    // One connection's failure must not end everyone's match.
    while (!m_Network->Context.stopped()) {
        LogFailures([this] { m_Network->Context.run(); });
    }
}

std::string AnswerWithoutNetwork(const ServerSettings& settings, std::string_view bytes,
                                 const std::string& callerAddress,
                                 const std::function<ServerReply(const ServerRequest&)>& answer)
{
    http::request_parser<http::string_body> parser;
    parser.body_limit(MaxBodyBytes);
    parser.eager(true);
    // A connection's buffer holds no more than this.
    const std::string_view buffered = bytes.substr(0, MaxBodyBytes);
    error_code error;
    for (std::size_t offset = 0; !parser.is_done() && !error;) {
        const std::size_t used = parser.put(asio::buffer(buffered.substr(offset)), error);
        offset += used;
        if (error == http::error::need_more && used > 0) {
            error = {};
        } else if (used == 0 && !error) {
            break;
        }
    }
    if (error == http::error::need_more || (!error && !parser.is_done())) {
        // The connection would then have ended, or waited for more until its time ran out.
        error = bytes.empty()                    ? error_code(http::error::end_of_stream)
                : buffered.size() < bytes.size() ? error_code(http::error::buffer_overflow)
                                                 : error_code(http::error::partial_message);
    } else if (!error) {
        error = FramingError(parser);
    }

    std::optional<ServerReply> reply;
    bool keepAlive = false;
    if (!error) {
        keepAlive = parser.keep_alive();
        WireRequest wire = parser.release();
        const std::optional<ServerRequest> request = Translate(wire, settings, callerAddress);
        reply = request ? answer(*request) : Malformed();
    } else {
        reply = ReplyToUnreadable(error);
    }
    if (!reply) {
        return {};
    }
    http::response<http::string_body> response;
    Compose(response, std::move(*reply), keepAlive);
    std::ostringstream wire;
    wire << response;
    return std::move(wire).str();
}

} // namespace Pipstone
