#pragma once

#include "base/Task.h"
#include "platform/CloudMessaging.h"
#include "profile/PlayerData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

/// What the server hands out.
enum class HandoutKind { InvitationReward, CoinGift };

/// One answer of the server to a collection.
template <class Item>
struct HandedOut {
    std::vector<Item> Items;
    /// Of the receipts confirmed and asked about, those that the server hands out to no account any more. Nothing
    /// from a server that does not tell.
    std::optional<std::vector<std::string>> Settled;
};

/// The rewards for invited friends and the operator's coin gifts, which the server hands out until the game confirms
/// keeping them. The game keeps each in its save, in the record of the account that it came for, and names it in that
/// account's next call, which settles it; an identifier that comes again is known, and kept no second time. Only the
/// server settles a receipt, so no clock of the device can: a receipt goes when the server says that it hands its item
/// out to no account any more, or, from a server that does not tell, when a confirmation of it is answered without it.
/// One whose account is not known is confirmed by none, and only asked about. An account's receipts always fit in one
/// call, so a game takes no more than it can confirm, and the rest comes once it has; how many accounts keep a record
/// is bounded with the rest of what the device holds for them.
class Handouts {
public:
    /// Asks the server for what it hands out to the account, confirming `received` and asking which of `asked` it has
    /// settled, and speaks for that account alone. Nothing when it has not answered.
    template <class Item>
    using Fetch = std::function<Task<std::optional<HandedOut<Item>>>(
        std::string account, std::vector<std::string> received, std::vector<std::string> asked)>;

    /// Collects for the account until nothing new comes, while the profile is its copy: what an answer brings is kept
    /// only if the profile is still, or again, that account's copy when it lands. `keep` makes an item the player's
    /// without saving: the items of one answer are saved together with their identifiers. Gives the items kept. An
    /// `Item` has an `ID`, which is empty from a server that hands each item out only once.
    template <class Item>
    static Task<std::vector<Item>> Collect(HandoutKind kind, std::string account, Fetch<Item> fetch,
                                           std::function<void(const Item&)> keep);

    /// How the game asks for the operator's coin gifts, and for the rewards for invited friends.
    static Task<std::optional<HandedOut<CloudMessaging::Message>>>
    FetchGifts(std::string account, std::vector<std::string> received, std::vector<std::string> asked);
    static Task<std::optional<HandedOut<UserRewardItem>>>
    FetchRewards(std::string account, std::vector<std::string> received, std::vector<std::string> asked);

private:
    /// What is kept goes into the profile, so only while it is the account's copy.
    static bool IsCopyOf(const std::string& account);

    /// What to confirm for the account of the profile: all that it has kept as its own.
    static std::vector<std::string> ToConfirm(HandoutKind kind);
    /// What to ask about: the rest of what the profile's record keeps.
    static std::vector<std::string> ToAsk(HandoutKind kind);

    struct Taken {
        /// For each item of the answer, whether it is to be kept.
        std::vector<bool> IsNew;
        /// Whether asking again may bring more.
        bool AsksAgain = false;
    };
    /// Forgets what the account of the profile confirmed and what the server has settled of what it asked about, and
    /// notes what is new in the answer.
    static Taken Take(HandoutKind kind, const std::vector<std::string>& sent, const std::vector<std::string>& asked,
                      const std::vector<std::string>& answered, const std::optional<std::vector<std::string>>& settled);

    static void Save();
};

template <class Item>
Task<std::vector<Item>> Handouts::Collect(HandoutKind kind, std::string account, Fetch<Item> fetch,
                                          std::function<void(const Item&)> keep)
{
    std::vector<Item> kept;
    for (bool asksAgain = true; asksAgain && IsCopyOf(account);) {
        const std::vector<std::string> sent = ToConfirm(kind);
        const std::vector<std::string> asked = ToAsk(kind);
        const std::optional<HandedOut<Item>> answer = co_await fetch(account, sent, asked);
        // What came while the profile was another account's copy comes again at the account's next collection.
        if (!answer || !IsCopyOf(account)) {
            break;
        }
        std::vector<std::string> answered;
        for (const Item& item : answer->Items) {
            answered.push_back(item.ID);
        }
        const Taken taken = Take(kind, sent, asked, answered, answer->Settled);
        for (std::size_t index = 0; index < answer->Items.size(); ++index) {
            if (taken.IsNew[index]) {
                keep(answer->Items[index]);
                kept.push_back(answer->Items[index]);
            }
        }
        Save();
        asksAgain = taken.AsksAgain;
    }
    co_return kept;
}

} // namespace Pipstone
