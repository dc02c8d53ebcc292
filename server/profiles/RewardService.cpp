#include "server/profiles/RewardService.h"

#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerTime.h"
#include "server/accounts/Accounts.h"
#include "server/storage/Database.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

/// The game tries again at later starts when its first call fails, so an account stays new for a while.
constexpr std::chrono::seconds NewAccountSpan = std::chrono::weeks(1);

/// What a game has confirmed keeping, by the identifiers in the query field "received". A game that sends no such
/// field keeps whatever it is handed, so for it everything is settled as it goes out.
class Receipts {
public:
    explicit Receipts(const ServerRequest& request)
    {
        if (request.HasQueryField("received")) {
            m_Received = Split(request.QueryField("received"), ',');
        }
    }

    /// Whether the server is done with it.
    bool Settles(const std::string& id) const { return !m_Received || IsReceived(id); }
    /// Whether it goes in the answer: all that the game has not confirmed.
    bool HandsOut(const std::string& id) const { return !IsReceived(id); }

private:
    bool IsReceived(const std::string& id) const { return m_Received && std::ranges::count(*m_Received, id) > 0; }

    std::optional<std::vector<std::string>> m_Received;
};

/// Who has joined stays private to them, so their inviter's reward is named by a digest of their account.
std::string RewardID(const std::string& invited)
{
    return ToHex(Sha256(invited)).substr(0, 16);
}

} // namespace

RewardService::RewardService(Router& router, Database& database, const Accounts& accounts)
    : m_Database(database), m_Accounts(accounts)
{
    router.Add("GET /genInvitation", std::bind_front(&RewardService::GenInvitation, this));
    router.Add("POST /useInvitation", std::bind_front(&RewardService::UseInvitation, this));
    router.Add("GET /getRewards", std::bind_front(&RewardService::GetRewards, this));
    router.Add("POST /push/take", std::bind_front(&RewardService::TakePushMessages, this));
}

void RewardService::GiveCoins(Database& database, std::string_view player, int coins)
{
    // Anyone can take another's identifier as a name, so the identifier goes first.
    std::vector<SqlRow> matches = database.Query("SELECT id FROM accounts WHERE id = ?", {player});
    if (matches.empty()) {
        matches = database.Query("SELECT id FROM accounts WHERE display_name = ? ORDER BY created", {player});
    }
    if (matches.empty()) {
        throw std::invalid_argument(fmt::format("There is no player \"{}\".", player));
    }
    if (matches.size() > 1) {
        std::string message =
            fmt::format("Several accounts are called \"{}\". Name one of these, oldest first:", player);
        for (const SqlRow& match : matches) {
            message += " " + match.Text(0);
        }
        throw std::invalid_argument(message);
    }
    database.Execute("INSERT INTO gifts VALUES (?, ?, ?)", {SecureRandomHex(8), matches.front().Text(0), coins});
}

ServerReply RewardService::GenInvitation(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    if (const auto invitation = m_Database.First("SELECT code FROM invitations WHERE account = ?", {user})) {
        return TextReply(invitation->Text(0));
    }
    const std::string code = SecureRandomHex(8);
    m_Database.Execute("INSERT INTO invitations VALUES (?, ?)", {code, user});
    return TextReply(code);
}

ServerReply RewardService::UseInvitation(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    const auto inviter = m_Database.First("SELECT account FROM invitations WHERE code = ?", {request.QueryField("id")});
    const bool counts =
        inviter && MayBeInvited(user, inviter->Text(0)) &&
        m_Database.Execute("INSERT OR IGNORE INTO invited VALUES (?, ?, 0)", {user, inviter->Text(0)}) > 0;
    return TextReply(counts ? "ok" : "ignored");
}

ServerReply RewardService::GetRewards(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    const Receipts receipts(request);
    Json list = Json::array();
    m_Database.Transaction([&] {
        for (const SqlRow& invited :
             m_Database.Query("SELECT account FROM invited WHERE inviter = ? AND rewarded = 0", {user})) {
            const std::string id = RewardID(invited.Text(0));
            if (receipts.Settles(id)) {
                m_Database.Execute("UPDATE invited SET rewarded = 1 WHERE account = ?", {invited.Text(0)});
            }
            if (receipts.HandsOut(id)) {
                list.push_back({{"ID", id}});
            }
        }
    });
    return JsonReply({{"List", list}});
}

ServerReply RewardService::TakePushMessages(const ServerRequest& request)
{
    const std::string user = m_Accounts.Authorize(request);
    const Receipts receipts(request);
    Json messages = Json::array();
    m_Database.Transaction([&] {
        for (const SqlRow& gift :
             m_Database.Query("SELECT id, coins FROM gifts WHERE account = ? ORDER BY rowid", {user})) {
            if (receipts.Settles(gift.Text(0))) {
                m_Database.Execute("DELETE FROM gifts WHERE id = ?", {gift.Text(0)});
            }
            if (receipts.HandsOut(gift.Text(0))) {
                messages.push_back({{"id", gift.Text(0)}, {"data", {{"givecoins", gift.Text(1)}}}});
            }
        }
    });
    return JsonReply({{"messages", messages}});
}

bool RewardService::MayBeInvited(const std::string& user, const std::string& inviter) const
{
    // A social account that came from a device account is no new player, nor is that device a friend of its own.
    const std::optional<Account> account = m_Accounts.Find(user);
    const bool isNew =
        account && UnixSeconds() - account->Created < NewAccountSpan.count() && m_Accounts.OriginsOf(user).empty();
    return isNew && user != inviter && std::ranges::count(m_Accounts.OriginsOf(inviter), user) == 0;
}

} // namespace Pipstone
