/*
 * Sends HTTP requests through Qt's network manager and lets coroutines wait for the answers frame
 * by frame. `Http::Send` checks each address with `ReasonToRefuse`, puts the request on the wire
 * as an `Exchange`, and goes round again while `FollowRedirect` finds a new address. Failures come
 * back as a response with status 0 and a reason.
 */
#include "platform/Http.h"

#include "base/PerRun.h"
#include "platform/NetworkWork.h"
#include "platform/Reachability.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace Pipstone {
namespace {

constexpr int MaxRedirects = 5;

struct HttpClient {
    QNetworkAccessManager Manager;
};

HttpResponse NoAnswer(std::string reason)
{
    return {.Error = std::move(reason)};
}

QUrl ParseUrl(std::string_view url)
{
    return {QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))};
}

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
}

QUrl OriginOf(const QUrl& url)
{
    // Leaves the scheme, host and port, which `FollowRedirect` compares to decide whether the
    // headers may go along.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

std::optional<std::string> ReasonToRefuse(const HttpRequest& request)
{
    if (!IsWebAddress(ParseUrl(request.Url))) {
        return "The address is not a web address";
    }
    if (!Http::IsSafeAddress(request.Url)) {
        return "Plain HTTP to another machine needs the setting \"AllowPlainHttp\"";
    }
    // A line break would end the header early, and the rest would be sent as a header of its own.
    for (const auto& [name, value] : request.Headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            return "A header holds a line break";
        }
    }
    if (!Reachability::IsOnline()) {
        return "The device is offline";
    }
    return std::nullopt;
}

/// One request on the wire, which is dropped when this object ends.
class Exchange {
public:
    explicit Exchange(const HttpRequest& request) : m_Limit(request.MaxAnswerBytes), m_Reply(Start(request))
    {
        // Both handlers use this object through `this`, which is why it cannot be copied. They are
        // tied to the reply, so deleting it in the destructor disconnects them.
        QObject::connect(m_Reply, &QNetworkReply::readyRead, m_Reply, [this] { Receive(); });
        QObject::connect(m_Reply, &QNetworkReply::finished, m_Reply, [this] { m_Work.reset(); });
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange() { delete m_Reply; }

    bool IsFinished() const { return !m_Work; }

    HttpResponse TakeResponse()
    {
        if (!IsFinished()) {
            return NoAnswer("The request timed out");
        }
        // Must come before the error check: `Receive` aborts an answer that is too large, which
        // would otherwise be reported as a failed connection.
        if (m_Body.size() > m_Limit) {
            return NoAnswer("The answer is too large");
        }
        // The error's own text quotes the address, which may hold a key.
        const int status = m_Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Qt reports statuses from 400 up as errors as well, but those are real answers whose body
        // may hold the server's reason. Below 400 an error means that the transfer broke off, so a
        // 200 with half its body is not passed on as a success.
        if (status == 0 || (status < 400 && m_Reply->error() != QNetworkReply::NoError)) {
            return NoAnswer("The connection failed with error " + std::to_string(m_Reply->error()));
        }
        // Moves the body out, so the response can be taken only once.
        HttpResponse response{.Status = status, .Body = std::move(m_Body)};
        for (const auto& [name, value] : m_Reply->rawHeaderPairs()) {
            response.Headers[name.toLower().toStdString()] = value.toStdString();
        }
        return response;
    }

private:
    static QNetworkReply* Start(const HttpRequest& request)
    {
        QNetworkRequest wire(ParseUrl(request.Url));
        // Qt must not follow redirects by itself, because `Send` checks every new address and may
        // drop the headers first.
        wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        if (request.Method == HttpMethod::POST) {
            // Only a default: a "Content-Type" among the request's own headers replaces it below.
            wire.setRawHeader("Content-Type", Http::FormType);
        }
        for (const auto& [name, value] : request.Headers) {
            wire.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        }
        QNetworkAccessManager& manager = PerRun<HttpClient>().Manager;
        return request.Method == HttpMethod::GET ? manager.get(wire)
                                                 : manager.post(wire, QByteArray::fromStdString(request.Body));
    }

    void Receive()
    {
        m_Body += m_Reply->readAll().toStdString();
        // Checked as data arrives, so an endless answer cannot fill the memory. With the default
        // limit, 4194304 bytes still pass and one more aborts.
        if (m_Body.size() > m_Limit) {
            m_Reply->abort();
        }
    }

    std::size_t m_Limit;
    std::string m_Body;
    // Present while the request is under way; `IsFinished` asks only whether it has been released.
    std::unique_ptr<PendingWork> m_Work = BeginNetworkWork();
    // Qt makes the reply a child of its manager. If the manager goes first, this pointer turns
    // null and the destructor has nothing to delete.
    QPointer<QNetworkReply> m_Reply;
};

/// Points the request at the web address that the response redirects to, if it does.
bool FollowRedirect(HttpRequest& request, const HttpResponse& response)
{
    const std::string* location = response.Headers.Find("location");
    // When this returns false, `Send` gives the redirect itself to the caller, with its "location"
    // header. A POST is not repeated at the new address.
    if (request.Method != HttpMethod::GET || response.Status / 100 != 3 || !location) {
        return false;
    }
    const QUrl from = ParseUrl(request.Url);
    const QUrl to = from.resolved(ParseUrl(*location));
    if (!IsWebAddress(to)) {
        return false;
    }
    if (OriginOf(from) != OriginOf(to)) {
        // The headers may hold a token meant for the first server only.
        request.Headers.Clear();
    }
    request.Url = to.toEncoded().toStdString();
    return true;
}

} // namespace

std::string HttpResponse::Describe() const
{
    return HasAnswer() ? "HTTP status " + std::to_string(Status) : Error;
}

Task<HttpResponse> Http::Send(HttpRequest request)
{
    // Started once, outside the loop, so that all redirects share the same time limit.
    const FrameWait timeOut = RealDelay(request.Timeout);
    // Allows six requests: the first and five redirects. If the sixth answer redirects again, the
    // loop ends with the error below.
    for (int redirects = 0; redirects <= MaxRedirects; ++redirects) {
        if (std::optional<std::string> reason = ReasonToRefuse(request)) {
            co_await NextFrame();
            co_return NoAnswer(std::move(*reason));
        }
        Exchange exchange(request);
        // The exchange lives in this coroutine, so leaving the loop body or cancelling the task
        // destroys it and drops the connection. An answer that is complete when the time runs out
        // still counts.
        co_await FrameWait{[&] { return exchange.IsFinished() || timeOut.IsReady(); }};
        HttpResponse response = exchange.TakeResponse();
        if (!FollowRedirect(request, response)) {
            co_return response;
        }
    }
    co_return NoAnswer("There were too many redirects");
}

bool Http::IsSafeAddress(std::string_view url)
{
    const QUrl address = ParseUrl(url);
    return address.scheme() == "https" || address.scheme() == "wss" || address.host() == "localhost" ||
           QHostAddress(address.host()).isLoopback() || Settings::Flag("AllowPlainHttp");
}

} // namespace Pipstone
