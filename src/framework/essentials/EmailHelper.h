#pragma once

#include <string_view>

namespace Pipstone {

class EmailHelper {
public:
    /// Opens a prepared message in the player's mail program. A missing piece is logged, and nothing opens.
    static void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
};

} // namespace Pipstone
