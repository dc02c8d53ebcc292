#include "server/accounts/Accounts.h"

#include "base/Hash.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerTime.h"
#include "server/accounts/Tokens.h"
#include "server/net/Router.h"
#include "server/storage/Database.h"

#include <algorithm>
#include <array>

namespace Pipstone {
namespace {

/// What follows is the digest of the address: the address of a device's account holds the device's identifier, which
/// for a game from before devices had secrets is as good as the account's password.
constexpr std::string_view EmailPrefix = "email-sha256:";
constexpr std::string_view AuthorizationScheme = "x-token ";
/// Well above the game's own limit, so that the game is the one to tell a player about a long name.
constexpr std::size_t MaxNameLength = 64;
/// The accounts signed in to a social account lately. Its owner's devices are a few, and each one is noted again at
/// every sign-in, so anything older is a stranger's churn or long gone.
constexpr std::int64_t OriginsPerAccount = 20;

/// What a build from before addresses were compared without their spaces may have kept around one, as keyboards and
/// pasting leave them: a few on either side. Only those are looked for, so that a sign-up looks up a bounded number of
/// logins, not every account.
constexpr std::array<std::string_view, 9> Paddings = {"", " ", "  ", "   ", "\t", "\r", "\n", "\r\n", "\xc2\xa0"};

/// The login of an address in lower case.
std::string LoginOfLowered(std::string_view lowered)
{
    return std::string(EmailPrefix) + ToHex(Sha256(lowered));
}

/// The first 64 bits of the digest of an address in lower case, as `login_key` gives them of its login.
std::int64_t LoginKey(std::string_view digest)
{
    std::uint64_t key = 0;
    for (std::size_t index = 0; index < sizeof key; ++index) {
        key = key << 8 | static_cast<std::uint8_t>(digest[index]);
    }
    return static_cast<std::int64_t>(key);
}

/// The login of the address as it was sent, spaces and all.
std::string LoginAsSent(std::string_view email)
{
    return LoginOfLowered(ToLower(email));
}

/// A row of `accounts`, whose columns are in this order in files from before too: the newer come last.
std::optional<Account> ToAccount(const std::optional<SqlRow>& row)
{
    if (!row) {
        return std::nullopt;
    }
    return Account{row->Text(0), row->Text(1), row->Text(2), row->Text(3), row->Integer(4), row->Text(5)};
}

} // namespace

std::string EmailLogin(std::string_view email)
{
    return LoginAsSent(Trim(email));
}

std::string SocialLogin(std::string_view name)
{
    return "social:" + ToLower(name);
}

std::string BoundedName(std::string_view name)
{
    return CutToUtf16Length(name, MaxNameLength);
}

std::string DeviceOf(std::string_view deviceID)
{
    return ToHex(Sha256(ToLower(deviceID)));
}

Accounts::Accounts(Database& database, const Tokens& tokens) : m_Database(database), m_Tokens(tokens)
{
    for (const SqlRow& row : m_Database.Query("SELECT login FROM logins_from_before ORDER BY login")) {
        m_LoginsFromBefore.push_back(row.Integer(0));
    }
}

std::optional<Account> Accounts::Create(const std::string& login, const std::string& passwordHash,
                                        std::string_view name, std::string_view address)
{
    const std::string id = SecureRandomHex(14);
    m_Database.Execute("INSERT OR IGNORE INTO accounts VALUES (?, ?, ?, ?, ?, ?)",
                       {id, login, passwordHash, BoundedName(name), UnixSeconds(), m_Tokens.OriginOf(address)});
    return Find(id);
}

std::optional<Account> Accounts::Find(std::string_view id) const
{
    return ToAccount(m_Database.First("SELECT * FROM accounts WHERE id = ?", {id}));
}

std::optional<Account> Accounts::FindByLogin(std::string_view login) const
{
    return ToAccount(m_Database.First("SELECT * FROM accounts WHERE login = ?", {login}));
}

std::optional<Account> Accounts::FindByEmail(std::string_view email)
{
    const std::string trimmed = EmailLogin(email);
    // Its login is the digest of the address as it was sent, spaces and all, so only the same address finds it. It is
    // looked for first, or a newer account under the address without its spaces would take its owner's sign-ins.
    const std::string asSent = LoginAsSent(email);
    std::optional<Account> account = asSent == trimmed ? std::nullopt : FindByLogin(asSent);
    if (!account) {
        account = FindByLogin(trimmed);
    }
    if (!account) {
        return std::nullopt;
    }
    // Whether the address had spaces is known now.
    if (!m_LoginsFromBefore.empty()) {
        m_Database.Execute("DELETE FROM logins_from_before WHERE login = login_key(?)", {account->Login});
    }
    // A digest cannot be trimmed, so the address without its spaces becomes the account's once it is asked for with
    // them, unless another account already has it.
    if (account->Login != trimmed &&
        m_Database.Execute("UPDATE OR IGNORE accounts SET login = ? WHERE id = ?", {trimmed, account->ID}) > 0) {
        account->Login = trimmed;
    }
    return account;
}

bool Accounts::IsEmailTaken(std::string_view email)
{
    if (FindByEmail(email)) {
        return true;
    }
    // An account from before may hold the address with spaces around it, which is its owner's too. The forms are
    // looked for among the keys in memory, and only one that is there is looked up in the file.
    if (m_LoginsFromBefore.empty()) {
        return false;
    }
    // Spaces are the same in any case, so the address is put in lower case once.
    const std::string address = ToLower(Trim(email));
    for (const std::string_view before : Paddings) {
        for (const std::string_view after : Paddings) {
            const std::string digest = Sha256(std::string(before) + address + std::string(after));
            const std::int64_t key = LoginKey(digest);
            if (std::ranges::binary_search(m_LoginsFromBefore, key) &&
                m_Database.First("SELECT 1 FROM logins_from_before WHERE login = ?", {key}) &&
                FindByLogin(std::string(EmailPrefix) + ToHex(digest))) {
                return true;
            }
        }
    }
    return false;
}

void Accounts::SetDisplayName(Account& account, std::string_view name)
{
    account.DisplayName = BoundedName(name);
    m_Database.Execute("UPDATE accounts SET display_name = ? WHERE id = ?", {account.DisplayName, account.ID});
}

std::string Accounts::Authorize(const ServerRequest& request) const
{
    const std::string header = request.Header("authorization");
    if (header.starts_with(AuthorizationScheme)) {
        if (auto user = m_Tokens.Verify(TokenPurpose::Identity, header.substr(AuthorizationScheme.size()))) {
            return *user;
        }
    }
    throw Refusal(ReplyStatus::Unauthorized, "A valid ID token is needed");
}

void Accounts::AddOrigin(std::string_view account, std::string_view origin)
{
    // Noted anew, so that the origins that sign in go on being the latest.
    m_Database.Execute("REPLACE INTO origins VALUES (?, ?)", {account, origin});
    m_Database.KeepNewest<"origins", "account">(OriginsPerAccount, {account});
}

std::vector<std::string> Accounts::OriginsOf(std::string_view account) const
{
    std::vector<std::string> origins;
    for (const SqlRow& row : m_Database.Query("SELECT origin FROM origins WHERE account = ?", {account})) {
        origins.push_back(row.Text(0));
    }
    return origins;
}

} // namespace Pipstone
