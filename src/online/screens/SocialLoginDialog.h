#pragma once

#include "platform/SocialLogin.h"

namespace Pipstone {

/// The dialog to give to `FacebookManager::AskForLogin`. It expects the loading panel, which it puts aside while it is
/// open.
Task<std::optional<SocialCredentials>> AskForSocialLogin(std::string refusal);

} // namespace Pipstone
