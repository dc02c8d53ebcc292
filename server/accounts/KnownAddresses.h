#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Pipstone {

/// The caller addresses that each account has lately signed in from with its password, for the accounts signed into
/// most lately. A caller at one of them is most likely the owner, so strangers guessing elsewhere need not slow it.
/// Kept in memory only: after a restart the owner's next sign-in makes its address known again.
class KnownAddresses {
public:
    /// Both at least one.
    KnownAddresses(std::size_t accounts, std::size_t addressesPerAccount);

    [[nodiscard]] bool Knows(const std::string& account, const std::string& address) const;
    /// Makes the address the account's latest, forgetting its oldest past the limit, and the account the latest
    /// signed into, forgetting the one signed into least lately past the limit.
    void Note(const std::string& account, const std::string& address);

private:
    struct Entry {
        std::string Account;
        /// The latest first.
        std::vector<std::string> Addresses;
    };

    std::size_t m_MaxAccounts;
    std::size_t m_AddressesPerAccount;
    /// The account signed into most lately first.
    std::list<Entry> m_ByRecency;
    std::unordered_map<std::string, std::list<Entry>::iterator> m_Entries;
};

} // namespace Pipstone
