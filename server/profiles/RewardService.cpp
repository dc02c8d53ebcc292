#include "server/profiles/RewardService.h"

#include "base/JsonValue.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerTime.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Tokens.h"
#include "server/storage/Database.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

namespace Pipstone {
namespace {

/// The game tries again at later starts when its first call fails, so an account stays new for a while.
constexpr std::chrono::seconds NewAccountSpan = std::chrono::weeks(1);

/// The most that one answer hands out. The game asks again while more comes.
constexpr int PageSize = 100;
/// What no game has confirmed goes after this long, so that what waits for a player who never comes back is bounded.
constexpr std::chrono::seconds KeepSpan = std::chrono::days(180);

constexpr std::string_view GiftKind = "gift";
constexpr std::string_view RewardKind = "reward";

std::int64_t OldestKept()
{
    return UnixSeconds() - KeepSpan.count();
}

/// The most identifiers of one call that the server looks up to tell which it has settled: more than the game can
/// keep for an account.
constexpr std::size_t MaxAsked = 200;

/// The most accounts that one handout is noted as handed out or moved to. Each move takes a social account that has
/// no profile yet, so only a player who means to gets this far. Whichever of their games kept it has it, so past this
/// the handout is settled, and the receipts of all of them may go.
constexpr std::int64_t HoldersPerHandout = 16;

/// Notes that the account's game may keep a receipt of the handout. False when it is settled instead.
bool NoteHolder(Database& database, std::string_view id, std::string_view account)
{
    database.Execute("INSERT OR IGNORE INTO handout_holders VALUES (?, ?)", {id, account});
    if (database.First("SELECT count(*) FROM handout_holders WHERE id = ?", {id})->Integer(0) <= HoldersPerHandout) {
        return true;
    }
    database.Execute("DELETE FROM handouts WHERE id = ?", {id});
    return false;
}

struct HandedOut {
    /// Identifier and coins.
    std::vector<SqlRow> Page;
    /// Of the identifiers in "received" and "settled", those handed out to no account any more, for a game that asks
    /// with the field "settled". What is gone from every account can never come again, so the game forgets it; what
    /// waits for another account, as a migration may have moved it there, it keeps. Only the accounts whose games may
    /// keep its receipt are told that it waits, however long ago they held it: a reward's identifier may be known to
    /// others, and whether it still waits is the inviter's.
    std::vector<std::string> Settled;
};

/// Settles what the game confirms by the identifiers in the query field "received", drops what has waited too long,
/// and gives the oldest of the rest. A game that sends no such field keeps whatever it is handed, so for it what goes
/// out is settled.
HandedOut HandOut(Database& database, const ServerRequest& request, const std::string& user, std::string_view kind)
{
    HandedOut handed;
    std::vector<SqlRow>& page = handed.Page;
    database.Transaction([&] {
        const bool confirms = request.HasQueryField("received");
        const auto settle = [&](std::string_view id) {
            database.Execute("DELETE FROM handouts WHERE id = ? AND account = ? AND kind = ?", {id, user, kind});
        };
        if (confirms) {
            for (const std::string& id : Split(request.QueryField("received"), ',')) {
                settle(id);
            }
        }
        database.Execute("DELETE FROM handouts WHERE account = ? AND kind = ? AND given < ?",
                         {user, kind, OldestKept()});
        page = database.Query("SELECT id, coins FROM handouts WHERE account = ? AND kind = ? ORDER BY rowid LIMIT ?",
                              {user, kind, PageSize});
        if (confirms) {
            std::erase_if(page, [&](const SqlRow& item) { return !NoteHolder(database, item.Text(0), user); });
        } else {
            for (const SqlRow& item : page) {
                settle(item.Text(0));
            }
        }
        std::vector<std::string> asked = Split(request.QueryField("received"), ',');
        std::ranges::move(Split(request.QueryField("settled"), ','), std::back_inserter(asked));
        asked.resize(std::min(asked.size(), MaxAsked));
        for (const std::string& id : asked) {
            if (!id.empty() && std::ranges::count(handed.Settled, id) == 0 &&
                !database.First("SELECT 1 FROM handouts WHERE id = ?1 AND kind = ?2 AND (account = ?3 OR EXISTS "
                                "(SELECT 1 FROM handout_holders WHERE id = ?1 AND account = ?3) OR (EXISTS "
                                "(SELECT 1 FROM handout_holders WHERE id = ?1 AND account = '') AND (EXISTS "
                                "(SELECT 1 FROM origins WHERE account = ?3 AND origin = handouts.account) OR EXISTS "
                                "(SELECT 1 FROM origins WHERE account = handouts.account AND origin = ?3))))",
                                {id, kind, user})) {
                handed.Settled.push_back(id);
            }
        }
    });
    return handed;
}

} // namespace

RewardService::RewardService(Router& router, Database& database, const Accounts& accounts, const Tokens& tokens)
    : m_Database(database), m_Accounts(accounts), m_Tokens(tokens)
{
    // Rewards from before they waited in the handouts.
    m_Database.Transaction([&] {
        for (const SqlRow& invited : m_Database.Query("SELECT account, inviter FROM invited WHERE rewarded = 0")) {
            m_Database.Execute("INSERT OR IGNORE INTO handouts VALUES (?, ?, ?, 0, ?)",
                               {RewardID(invited.Text(0)), invited.Text(1), RewardKind, UnixSeconds()});
        }
        m_Database.Execute("UPDATE invited SET rewarded = 1 WHERE rewarded = 0");
    });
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
    database.Execute("INSERT INTO handouts VALUES (?, ?, ?, ?, ?)",
                     {SecureRandomHex(8), matches.front().Text(0), GiftKind, coins, UnixSeconds()});
}

void RewardService::MoveHandouts(Database& database, std::string_view from, std::string_view to)
{
    database.Execute("UPDATE handouts SET account = ? WHERE account = ?", {to, from});
    // The game takes its receipts along with the profile once it hears of the move.
    for (const SqlRow& handout :
         database.Query("SELECT id FROM handouts WHERE account = ? AND id IN (SELECT id FROM handout_holders)", {to})) {
        NoteHolder(database, handout.Text(0), to);
    }
}

void RewardService::Sweep()
{
    m_Database.Execute("DELETE FROM handouts WHERE given < ?", {OldestKept()});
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
    bool counts = false;
    m_Database.Transaction([&] {
        counts = inviter && MayBeInvited(user, inviter->Text(0)) &&
                 m_Database.Execute("INSERT OR IGNORE INTO invited VALUES (?, ?, 1)", {user, inviter->Text(0)}) > 0;
        if (counts) {
            m_Database.Execute("INSERT INTO handouts VALUES (?, ?, ?, 0, ?)",
                               {RewardID(user), inviter->Text(0), RewardKind, UnixSeconds()});
        }
    });
    return TextReply(counts ? "ok" : "ignored");
}

ServerReply RewardService::GetRewards(const ServerRequest& request)
{
    HandedOut handed = HandOut(m_Database, request, m_Accounts.Authorize(request), RewardKind);
    Json list = Json::array();
    for (const SqlRow& reward : handed.Page) {
        list.push_back({{"ID", reward.Text(0)}});
    }
    Json answer = {{"List", list}};
    if (request.HasQueryField("settled")) {
        answer["Settled"] = std::move(handed.Settled);
    }
    return JsonReply(answer);
}

ServerReply RewardService::TakePushMessages(const ServerRequest& request)
{
    HandedOut handed = HandOut(m_Database, request, m_Accounts.Authorize(request), GiftKind);
    Json messages = Json::array();
    for (const SqlRow& gift : handed.Page) {
        messages.push_back({{"id", gift.Text(0)}, {"data", {{"givecoins", gift.Text(1)}}}});
    }
    Json answer = {{"messages", messages}};
    if (request.HasQueryField("settled")) {
        answer["settled"] = std::move(handed.Settled);
    }
    return JsonReply(answer);
}

bool RewardService::MayBeInvited(const std::string& user, const std::string& inviter) const
{
    // A social account that came from a device account is no new player, nor is that device a friend of its own.
    const std::optional<Account> account = m_Accounts.Find(user);
    const bool isNew =
        account && UnixSeconds() - account->Created < NewAccountSpan.count() && m_Accounts.OriginsOf(user).empty();
    return isNew && user != inviter && std::ranges::count(m_Accounts.OriginsOf(inviter), user) == 0;
}

std::string RewardService::RewardID(const std::string& invited) const
{
    // As long as the identifiers that the games keep. Those made before were an unkeyed digest, and keep their names.
    return m_Tokens.DeriveSecret("invitation reward for " + invited).substr(0, 16);
}

} // namespace Pipstone
