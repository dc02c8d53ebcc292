/*
 * Hands over any link before checking who holds the folder, because a second start returns null
 * and would otherwise drop its link.
 */
#include "shell/startup/DataFolderClaim.h"

#include <iostream>

namespace Pipstone {

std::unique_ptr<SingleInstance> ClaimDataFolder(const std::optional<std::string>& link)
{
    auto instance = std::make_unique<SingleInstance>();
    if (link) {
        instance->OpenLink(*link);
    }
    if (!instance->IsFirst()) {
        std::cerr << "Pipstone is already running with this data folder.\n";
        return nullptr;
    }
    return instance;
}

} // namespace Pipstone
