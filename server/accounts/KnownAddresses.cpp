/*
 * Keeps each account's addresses as database rows, which `Note` writes and trims and `Knows` only
 * reads, so asking renews nothing.
 */
#include "server/accounts/KnownAddresses.h"

#include "server/storage/Database.h"

#include <algorithm>

namespace Pipstone {

// A limit of 0 becomes 1, or the trim in `Note` would drop the address just written.
KnownAddresses::KnownAddresses(Database& database, std::size_t addressesPerAccount)
    : m_Database(database), m_AddressesPerAccount(std::max<std::size_t>(addressesPerAccount, 1))
{}

bool KnownAddresses::Knows(std::string_view account, std::string_view address) const
{
    return m_Database.First("SELECT 1 FROM known_addresses WHERE account = ? AND address = ?", {account, address})
        .has_value();
}

void KnownAddresses::Note(std::string_view account, std::string_view address)
{
    m_Database.Transaction([&] {
        // Noted anew, so that the address is the account's latest row.
        m_Database.Execute("REPLACE INTO known_addresses VALUES (?, ?)", {account, address});
        // With a limit of 2, noting A, B, A, C leaves A and C.
        m_Database.KeepNewest<"known_addresses", "account">(static_cast<std::int64_t>(m_AddressesPerAccount),
                                                            {account});
    });
}

} // namespace Pipstone
