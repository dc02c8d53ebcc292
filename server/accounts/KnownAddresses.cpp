#include "server/accounts/KnownAddresses.h"

#include <algorithm>

namespace Pipstone {

KnownAddresses::KnownAddresses(std::size_t accounts, std::size_t addressesPerAccount)
    : m_MaxAccounts(accounts), m_AddressesPerAccount(addressesPerAccount)
{}

bool KnownAddresses::Knows(const std::string& account, const std::string& address) const
{
    const auto entry = m_Entries.find(account);
    return entry != m_Entries.end() &&
           std::ranges::find(entry->second->Addresses, address) != entry->second->Addresses.end();
}

void KnownAddresses::Note(const std::string& account, const std::string& address)
{
    auto entry = m_Entries.find(account);
    if (entry != m_Entries.end()) {
        m_ByRecency.splice(m_ByRecency.begin(), m_ByRecency, entry->second);
    } else {
        if (m_ByRecency.size() >= m_MaxAccounts) {
            m_Entries.erase(m_ByRecency.back().Account);
            m_ByRecency.pop_back();
        }
        m_ByRecency.push_front({.Account = account, .Addresses = {}});
        entry = m_Entries.emplace(account, m_ByRecency.begin()).first;
    }
    std::vector<std::string>& addresses = entry->second->Addresses;
    std::erase(addresses, address);
    addresses.insert(addresses.begin(), address);
    if (addresses.size() > m_AddressesPerAccount) {
        addresses.pop_back();
    }
}

} // namespace Pipstone
