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

/// The receipts of the profile's account, which its confirmations must fit in one call.
class Receipts {
public:
    explicit Receipts(std::vector<HandoutReceipt>& receipts) : m_Receipts(receipts)
    {
        for (const HandoutReceipt& receipt : m_Receipts) {
            m_Bytes += Separated(receipt.ID);
        }
    }

    std::vector<HandoutReceipt>::iterator Find(const std::string& id)
    {
        return std::ranges::find(m_Receipts, id, &HandoutReceipt::ID);
    }
    bool IsKept(std::vector<HandoutReceipt>::iterator receipt) const { return receipt != m_Receipts.end(); }

    /// Whether the account's confirmations would still fit in one call with this identifier.
    bool HasRoomFor(std::string_view id) const { return m_Bytes + Separated(id) <= MaxReceivedBytes; }

    void Note(HandoutReceipt receipt)
    {
        m_Bytes += Separated(receipt.ID);
        receipt.Claim = ReceiptClaim::Own;
        m_Receipts.push_back(std::move(receipt));
    }

private:
    /// The comma between two identifiers is encoded as three characters.
    static std::size_t Separated(std::string_view id) { return PercentEncode(id).size() + 3; }

    std::vector<HandoutReceipt>& m_Receipts;
    std::size_t m_Bytes = 0;
};

template <class Record>
std::vector<HandoutReceipt>& ReceiptsIn(Record& record, HandoutKind kind)
{
    return kind == HandoutKind::InvitationReward ? record.RewardReceipts : record.GiftReceipts;
}

/// Takes the receipt out of the record of another account that keeps it here, if one does.
std::optional<HandoutReceipt> TakeFromOthers(PlayerData& profile, HandoutKind kind, const std::string& id)
{
    for (AccountRecord& held : profile.Held) {
        std::vector<HandoutReceipt>& receipts = ReceiptsIn(held, kind);
        if (const auto known = std::ranges::find(receipts, id, &HandoutReceipt::ID); known != receipts.end()) {
            HandoutReceipt receipt = std::move(*known);
            receipts.erase(known);
            return receipt;
        }
    }
    return std::nullopt;
}

bool IsKeptForOthers(PlayerData& profile, HandoutKind kind, const std::string& id)
{
    return std::ranges::any_of(profile.Held, [&](AccountRecord& held) {
        return std::ranges::count(ReceiptsIn(held, kind), id, &HandoutReceipt::ID) > 0;
    });
}

} // namespace

bool Handouts::IsCopyOf(const std::string& account)
{
    return Player::IsCopyOf(account);
}

std::vector<std::string> Handouts::ToConfirm(HandoutKind kind)
{
    std::vector<std::string> identifiers;
    for (const HandoutReceipt& receipt : ReceiptsIn(Player::Data(), kind)) {
        if (receipt.Claim == ReceiptClaim::Own) {
            identifiers.push_back(receipt.ID);
        }
    }
    return identifiers;
}

Handouts::Taken Handouts::Take(HandoutKind kind, const std::vector<std::string>& sent,
                               const std::vector<std::string>& answered)
{
    PlayerData& profile = Player::Data();
    std::vector<HandoutReceipt>& kept = ReceiptsIn(profile, kind);
    // The server has what went and did not come back. What comes back stays known, so that it is kept once.
    const std::size_t settled = std::erase_if(kept, [&](const HandoutReceipt& receipt) {
        return receipt.Claim == ReceiptClaim::Own && std::ranges::count(sent, receipt.ID) > 0 &&
               std::ranges::count(answered, receipt.ID) == 0;
    });

    Receipts receipts(kept);
    Taken taken;
    bool leftOut = false;
    for (const std::string& id : answered) {
        const auto known = receipts.Find(id);
        if (id.empty()) {
            // From a server that settles each item as it hands it out.
            taken.IsNew.push_back(true);
        } else if (receipts.IsKept(known)) {
            // Kept already. One whose account was not known is this one's, and confirmed from here.
            taken.IsNew.push_back(false);
            taken.AsksAgain = taken.AsksAgain || std::exchange(known->Claim, ReceiptClaim::Own) != ReceiptClaim::Own;
        } else if (IsKeptForOthers(profile, kind, id)) {
            // Kept for another account: the server has moved it here, and it is confirmed from here once it fits.
            taken.IsNew.push_back(false);
            if (receipts.HasRoomFor(id)) {
                receipts.Note(*TakeFromOthers(profile, kind, id));
                taken.AsksAgain = true;
            }
        } else if (receipts.HasRoomFor(id)) {
            receipts.Note({.ID = id, .Kept = Clock::UtcTicks()});
            taken.IsNew.push_back(true);
            taken.AsksAgain = true;
        } else {
            // It comes again once what is kept has been confirmed.
            taken.IsNew.push_back(false);
            leftOut = true;
        }
    }
    std::erase_if(profile.Held, [](const AccountRecord& held) { return held.HoldsNothing(); });
    taken.AsksAgain = taken.AsksAgain || (leftOut && settled > 0);
    return taken;
}

void Handouts::Save()
{
    Player::Data().Save();
}

} // namespace Pipstone
