#pragma once

#include "base/Task.h"

#include <string>
#include <vector>

namespace Pipstone {

enum class ShareResult { Unknown, Shared, NotShared };

/// Hands addresses and texts to the player's other programs. A game without a window only records them.
class Desktop {
public:
    /// Opens a web or mail address in the default program. Any other kind is refused with a warning.
    static bool OpenURL(const std::string& url);

    /// A desktop has no share sheet, so the text goes to the clipboard. The caller tells the player so.
    static Task<ShareResult> Share(std::string text);
    /// Empties the clipboard if it still holds the text shared last, so that nothing shared earlier, such as the link
    /// of an account signed in before, passes for what a share that failed would have copied.
    static void Withdraw();
    /// What a paste would give now.
    static std::string Clipboard();

    /// What a game without a window would have opened or shared, oldest first.
    static const std::vector<std::string>& Recorded();
};

} // namespace Pipstone
