#pragma once

#include <string>
#include <string_view>

namespace Pipstone {

/// Reads the number that the release process writes into assets/buildNumber.txt.
class BuildNumberHelper {
public:
    /// 1 when the file is missing or holds no number.
    static int GetBuildNumber();
};

/// The mails and the reports that reach us, and the pages that we send the player to.
class Support {
public:
    static void SendContactMail();
    static void SendFeedbackMail(std::string_view feedback);
    /// The player's description of an issue, after the details that help to find it.
    static std::string IssueReport(std::string_view description);

    /// Opens a page such as "privacy-policy" in the device's language.
    static void OpenLegalPage(std::string_view page);
    static void OpenStorePage();
};

} // namespace Pipstone
