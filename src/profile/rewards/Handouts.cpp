#include "profile/rewards/Handouts.h"

#include "base/Clock.h"
#include "base/Text.h"
#include "profile/Player.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// The longest list of identifiers that one call confirms, as it goes in the address. The server takes about four
/// times as much, with the rest of the request, and hands out fewer than fit here in one answer.
constexpr std::size_t MaxReceivedBytes = 2000;
/// The most accounts with receipts of one kind. Another account's handouts wait on the server meanwhile.
constexpr std::size_t MaxAccounts = 8;

std::size_t EncodedSize(std::string_view id)
{
    return PercentEncode(id).size();
}

class Receipts {
public:
    Receipts(std::vector<HandoutReceipt>& receipts, std::string account)
        : m_Receipts(receipts), m_Account(std::move(account))
    {
        std::vector<std::string_view> others;
        for (const HandoutReceipt& receipt : m_Receipts) {
            if (receipt.Account == m_Account) {
                m_Bytes += Separated(receipt.ID);
            } else if (!receipt.Account.empty() && std::ranges::count(others, receipt.Account) == 0) {
                others.push_back(receipt.Account);
            }
        }
        m_HasPlace = others.size() < MaxAccounts;
    }

    std::vector<HandoutReceipt>::iterator Find(const std::string& id)
    {
        return std::ranges::find(m_Receipts, id, &HandoutReceipt::ID);
    }

    /// Whether the account's confirmations would still fit in one call with this identifier.
    bool HasRoomFor(std::string_view id) const { return m_Bytes + Separated(id) <= MaxReceivedBytes; }
    /// Whether a new receipt may be kept for the account.
    bool HasRoomForNew(std::string_view id) const { return m_HasPlace && HasRoomFor(id); }

    void Note(std::string id)
    {
        m_Bytes += Separated(id);
        m_Receipts.push_back({.ID = std::move(id), .Account = m_Account, .Kept = Clock::UtcTicks()});
    }

    void MoveHere(HandoutReceipt& receipt)
    {
        m_Bytes += Separated(receipt.ID);
        receipt.Account = m_Account;
    }

private:
    /// The comma between two identifiers is encoded as three characters.
    static std::size_t Separated(std::string_view id) { return EncodedSize(id) + 3; }

    std::vector<HandoutReceipt>& m_Receipts;
    std::string m_Account;
    std::size_t m_Bytes = 0;
    bool m_HasPlace = true;
};

std::vector<HandoutReceipt>& ReceiptsOf(PlayerData& profile, HandoutKind kind)
{
    return kind == HandoutKind::InvitationReward ? profile.RewardReceipts : profile.GiftReceipts;
}

} // namespace

std::vector<std::string> Handouts::Unconfirmed(HandoutKind kind)
{
    std::vector<std::string> identifiers;
    for (const HandoutReceipt& receipt : ReceiptsOf(Player::Data(), kind)) {
        identifiers.push_back(receipt.ID);
    }
    return identifiers;
}

void Handouts::Move(const std::string& from, const std::string& to)
{
    for (const HandoutKind kind : {HandoutKind::InvitationReward, HandoutKind::CoinGift}) {
        for (HandoutReceipt& receipt : ReceiptsOf(Player::Data(), kind)) {
            if (receipt.Account == from) {
                receipt.Account = to;
            }
        }
    }
}

bool Handouts::IsCopyOf(const std::string& account)
{
    return Player::IsCopyOf(account);
}

std::vector<std::string> Handouts::ToConfirm(HandoutKind kind, const std::string& account)
{
    std::vector<std::string> identifiers;
    for (const HandoutReceipt& receipt : ReceiptsOf(Player::Data(), kind)) {
        if (receipt.Account == account) {
            identifiers.push_back(receipt.ID);
        }
    }
    return identifiers;
}

Handouts::Taken Handouts::Take(HandoutKind kind, const std::string& account, const std::vector<std::string>& sent,
                               const std::vector<std::string>& answered)
{
    std::vector<HandoutReceipt>& kept = ReceiptsOf(Player::Data(), kind);
    // The server has what went and did not come back. What comes back stays known, so that it is kept once.
    const std::size_t settled = std::erase_if(kept, [&](const HandoutReceipt& receipt) {
        return receipt.Account == account && std::ranges::count(sent, receipt.ID) > 0 &&
               std::ranges::count(answered, receipt.ID) == 0;
    });

    Receipts receipts(kept, account);
    Taken taken;
    bool leftOut = false;
    for (const std::string& id : answered) {
        const auto known = receipts.Find(id);
        if (id.empty()) {
            // From a server that settles each item as it hands it out.
            taken.IsNew.push_back(true);
        } else if (known != kept.end()) {
            // Kept for another account, or in a save without accounts: the server moved it, or this is where it
            // belongs. It is confirmed from here.
            taken.IsNew.push_back(false);
            if (known->Account != account && receipts.HasRoomFor(id)) {
                receipts.MoveHere(*known);
                taken.AsksAgain = true;
            }
        } else if (receipts.HasRoomForNew(id)) {
            receipts.Note(id);
            taken.IsNew.push_back(true);
            taken.AsksAgain = true;
        } else {
            // It comes again once what is kept has been confirmed.
            taken.IsNew.push_back(false);
            leftOut = true;
        }
    }
    taken.AsksAgain = taken.AsksAgain || (leftOut && settled > 0);
    return taken;
}

void Handouts::Save()
{
    Player::Data().Save();
}

} // namespace Pipstone
