#pragma once

#include <cstddef>
#include <string_view>

namespace Pipstone {

class Database;

/// The caller addresses that each account has lately signed in from with its password, the newest few of each. A
/// caller at one of them is most likely the owner, so strangers guessing elsewhere need not slow it. They are kept in
/// the database, so that they outlast a restart, and each account keeps its own, so that nobody's sign-ins to other
/// accounts push them out.
class KnownAddresses {
public:
    /// At least one address per account.
    KnownAddresses(Database& database, std::size_t addressesPerAccount);

    [[nodiscard]] bool Knows(std::string_view account, std::string_view address) const;
    /// Makes the address the account's latest, forgetting the account's oldest past the limit.
    void Note(std::string_view account, std::string_view address);

private:
    Database& m_Database;
    std::size_t m_AddressesPerAccount;
};

} // namespace Pipstone
