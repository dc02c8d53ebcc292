#include "profile/rewards/Handouts.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/Text.h"
#include "online/backend/CloudFunctions.h"
#include "profile/Player.h"
#include "profile/ServerProfile.h"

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

/// The identifiers of the receipts of the claims asked for.
std::vector<std::string> IdentifiersOf(const std::vector<HandoutReceipt>& receipts,
                                       const std::function<bool(ReceiptClaim)>& claimed)
{
    std::vector<std::string> identifiers;
    for (const HandoutReceipt& receipt : receipts) {
        if (claimed(receipt.Claim)) {
            identifiers.push_back(receipt.ID);
        }
    }
    return identifiers;
}

} // namespace

bool Handouts::IsCopyOf(const std::string& account)
{
    return Player::IsCopyOf(account);
}

std::vector<std::string> Handouts::ToConfirm(HandoutKind kind)
{
    return IdentifiersOf(ReceiptsIn(Player::Data(), kind),
                         [](ReceiptClaim claim) { return claim == ReceiptClaim::Own; });
}

std::vector<std::string> Handouts::ToAsk(HandoutKind kind)
{
    return IdentifiersOf(ReceiptsIn(Player::Data(), kind),
                         [](ReceiptClaim claim) { return claim != ReceiptClaim::Own; });
}

Handouts::Taken Handouts::Take(HandoutKind kind, const std::vector<std::string>& sent,
                               const std::vector<std::string>& asked, const std::vector<std::string>& answered,
                               const std::optional<std::vector<std::string>>& settled)
{
    PlayerData& profile = Player::Data();
    std::vector<HandoutReceipt>& kept = ReceiptsIn(profile, kind);
    // What comes back stays known, so that it is kept once. What the server hands out to no one any more cannot come
    // again, wherever it went; what it still hands out to another account, which a migration may have moved it to, is
    // kept until that account is handed it. A server that does not tell has what was confirmed and did not come back.
    // Only what was sent is taken at the server's word, since a receipt that goes too soon lets its item be kept twice.
    const std::size_t gone = std::erase_if(kept, [&](const HandoutReceipt& receipt) {
        const auto isIn = [&receipt](const std::vector<std::string>& identifiers) {
            return std::ranges::count(identifiers, receipt.ID) > 0;
        };
        if (isIn(answered)) {
            return false;
        }
        if (settled) {
            return (isIn(sent) || isIn(asked)) && isIn(*settled);
        }
        return receipt.Claim == ReceiptClaim::Own && isIn(sent);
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
    taken.AsksAgain = taken.AsksAgain || (leftOut && gone > 0);
    return taken;
}

Task<std::optional<HandedOut<CloudMessaging::Message>>>
Handouts::FetchGifts(std::string account, std::vector<std::string> received, std::vector<std::string> asked)
{
    std::optional<CloudMessaging::Delivery> delivery =
        co_await CloudMessaging::Collect(std::move(account), std::move(received), std::move(asked));
    if (!delivery) {
        co_return std::nullopt;
    }
    co_return HandedOut<CloudMessaging::Message>{.Items = std::move(delivery->Messages),
                                                 .Settled = std::move(delivery->Settled)};
}

Task<std::optional<HandedOut<UserRewardItem>>>
Handouts::FetchRewards(std::string account, std::vector<std::string> received, std::vector<std::string> asked)
{
    const FunctionResult answer = co_await GetPlayerRewards::GetRewards(account, received, asked);
    std::optional<UserRewardData> rewards = TryFromJson<UserRewardData>(answer.Body);
    if (!rewards) {
        co_return std::nullopt;
    }
    co_return HandedOut<UserRewardItem>{.Items = std::move(rewards->List), .Settled = std::move(rewards->Settled)};
}

void Handouts::Save()
{
    Player::Data().Save();
}

} // namespace Pipstone
