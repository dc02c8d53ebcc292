#include "server/accounts/KnownAddresses.h"

#include "server/storage/Database.h"

#include <algorithm>

namespace Pipstone {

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
        // `noted` counts up within the account, so that the order holds however the clock goes.
        m_Database.Execute("INSERT INTO known_addresses VALUES (?1, ?2, "
                           "(SELECT coalesce(max(noted), 0) + 1 FROM known_addresses WHERE account = ?1)) "
                           "ON CONFLICT (account, address) DO UPDATE SET noted = excluded.noted",
                           {account, address});
        m_Database.Execute("DELETE FROM known_addresses WHERE account = ?1 AND noted <= (SELECT noted FROM "
                           "known_addresses WHERE account = ?1 ORDER BY noted DESC LIMIT 1 OFFSET ?2)",
                           {account, static_cast<std::int64_t>(m_AddressesPerAccount)});
    });
}

} // namespace Pipstone
