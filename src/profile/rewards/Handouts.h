#pragma once

#include "base/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

/// What the server hands out.
enum class HandoutKind { InvitationReward, CoinGift };

/// The rewards for invited friends and the operator's coin gifts, which the server hands out until the game confirms
/// keeping them. The game keeps each in its save, in the record of the account that it came for, and names it in that
/// account's next call, which settles it; an identifier that comes again is known, and kept no second time. Only the
/// server settles a receipt, so no clock of the device can. An account's confirmations always fit in one call, so a
/// game takes no more than it can confirm, and the rest comes once it has; how many accounts keep a record is bounded
/// with the rest of what the device holds for them.
class Handouts {
public:
    /// Asks the server for what it hands out to the account, confirming `received`, and speaks for that account alone.
    /// Nothing when it has not answered.
    template <class Item>
    using Fetch =
        std::function<Task<std::optional<std::vector<Item>>>(std::string account, std::vector<std::string> received)>;

    /// Collects for the account until nothing new comes, while the profile is its copy: what an answer brings is kept
    /// only if the profile is still, or again, that account's copy when it lands. `keep` makes an item the player's
    /// without saving: the items of one answer are saved together with their identifiers. Gives the items kept. An
    /// `Item` has an `ID`, which is empty from a server that hands each item out only once.
    template <class Item>
    static Task<std::vector<Item>> Collect(HandoutKind kind, std::string account, Fetch<Item> fetch,
                                           std::function<void(const Item&)> keep);

private:
    /// What is kept goes into the profile, so only while it is the account's copy.
    static bool IsCopyOf(const std::string& account);

    /// What to confirm for the account of the profile: all that it has kept as its own.
    static std::vector<std::string> ToConfirm(HandoutKind kind);

    struct Taken {
        /// For each item of the answer, whether it is to be kept.
        std::vector<bool> IsNew;
        /// Whether asking again may bring more.
        bool AsksAgain = false;
    };
    /// Forgets what the account of the profile confirmed, and notes what is new in the answer.
    static Taken Take(HandoutKind kind, const std::vector<std::string>& sent, const std::vector<std::string>& answered);

    static void Save();
};

template <class Item>
Task<std::vector<Item>> Handouts::Collect(HandoutKind kind, std::string account, Fetch<Item> fetch,
                                          std::function<void(const Item&)> keep)
{
    std::vector<Item> kept;
    for (bool asksAgain = true; asksAgain && IsCopyOf(account);) {
        const std::vector<std::string> sent = ToConfirm(kind);
        const std::optional<std::vector<Item>> answer = co_await fetch(account, sent);
        // What came while the profile was another account's copy comes again at the account's next collection.
        if (!answer || !IsCopyOf(account)) {
            break;
        }
        std::vector<std::string> answered;
        for (const Item& item : *answer) {
            answered.push_back(item.ID);
        }
        const Taken taken = Take(kind, sent, answered);
        for (std::size_t index = 0; index < answer->size(); ++index) {
            if (taken.IsNew[index]) {
                keep((*answer)[index]);
                kept.push_back((*answer)[index]);
            }
        }
        Save();
        asksAgain = taken.AsksAgain;
    }
    co_return kept;
}

} // namespace Pipstone
