#include "server/webapi/LinkService.h"

#include "base/Random.h"
#include "server/ServerSettings.h"
#include "server/accounts/Accounts.h"
#include "server/storage/Database.h"

namespace Pipstone {
namespace {

constexpr std::string_view LongLinkBase = "pipstone://link/";
constexpr std::string_view ShortLinkPath = "/l/";
constexpr std::size_t MaxLinkBytes = 200;
/// The links that one player's short links lead to. A link lives as long as its room, or is the player's invitation,
/// which the game asks for again whenever it shows it, so the latest are the ones in use.
constexpr std::int64_t LinksPerAccount = 100;

using TextMembers = OrderedMap<std::string, std::string>;

struct ShortenBody {
    std::string Link;

    void Describe(JsonArchive& json) { json.Field("link", Link); }
};

/// The link ends up in a header, and we redirect to nothing but the game.
bool IsGameLink(std::string_view link)
{
    return link.starts_with(LongLinkBase) && link.size() <= MaxLinkBytes &&
           std::ranges::all_of(link, [](char character) { return character > ' ' && character <= '~'; });
}

} // namespace

LinkService::LinkService(Router& router, const ServerSettings& settings, Database& database, const Accounts& accounts)
    : m_Settings(settings), m_Database(database), m_Accounts(accounts)
{
    router.Add("POST /links", std::bind_front(&LinkService::Shorten, this));
    router.Add("GET /l/*", std::bind_front(&LinkService::Resolve, this));
}

ServerReply LinkService::Shorten(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    m_LinksByUser.Attempt(user);
    const std::string link = FromJson<ShortenBody>(request.Body).Link;
    if (!IsGameLink(link)) {
        throw Refusal(ReplyStatus::BadRequest, "That is not one of the game's links");
    }

    // A link asked for again keeps its code, and becomes the player's latest.
    std::string code;
    m_Database.Transaction([&] {
        const auto made = m_Database.First("SELECT code FROM short_links WHERE account = ? AND link = ?", {user, link});
        code = made ? made->Text(0) : SecureRandomHex(8);
        if (made) {
            m_Database.Execute("DELETE FROM short_links WHERE code = ?", {code});
        }
        m_Database.Execute("INSERT INTO short_links VALUES (?, ?, ?)", {code, link, user});
        m_Database.KeepNewest<"short_links", "account">(LinksPerAccount, {user});
    });

    std::string shortLink = m_Settings.PublicAddress;
    shortLink.erase(shortLink.find_last_not_of('/') + 1);
    shortLink += ShortLinkPath;
    shortLink += code;
    return JsonTextReply(ToJson(TextMembers{{"shortLink", shortLink}}));
}

ServerReply LinkService::Resolve(const ServerRequest& request) const
{
    const auto link =
        m_Database.First("SELECT link FROM short_links WHERE code = ?", {request.Path.substr(ShortLinkPath.size())});
    if (!link) {
        throw Refusal(ReplyStatus::NotFound, "There is no such link");
    }
    return {.Status = ReplyStatus::Found, .Body = link->Text(0), .Location = link->Text(0)};
}

} // namespace Pipstone
