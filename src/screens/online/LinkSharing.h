#pragma once

#include "base/Task.h"
#include "framework/localization/LocalizedText.h"

#include <optional>

namespace Pipstone {

/// A link into the game, and the words that go with it.
struct SharedLink {
    /// What follows the base of the game's links, such as "/room=ABCDE".
    std::string Path;
    /// Its {0} is the short link, and the further arguments follow.
    LocalizationKeyEnum Text{};
    TextArguments FurtherArguments;
    LocalizationKeyEnum Title{};
    /// The analytics event that announces the sharing, and the start of the one that tells how it went.
    std::string ClickEvent;
    std::string OutcomeEvent;
    /// The account that the link rewards, for an invitation. It is shared only while that account is still the one
    /// signed in, and only whole: its words without the link would invite nobody.
    std::optional<std::string> Account;
};

/// Shortens the link, copies the text and tells the player so. False when nothing was shared.
Task<bool> ShareLink(SharedLink link);

/// Tells the player that nothing was shared, and takes back what the game copied last, which may be the link of an
/// account signed in before.
void ShowShareFailed();

} // namespace Pipstone
