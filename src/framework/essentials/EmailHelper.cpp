/*
 * Checks the three pieces in turn, logs the first that is missing, and otherwise opens a mailto
 * link.
 */
#include "framework/essentials/EmailHelper.h"

#include "base/Log.h"
#include "base/Text.h"
#include "platform/Desktop.h"

namespace Pipstone {

void EmailHelper::SendEmail(std::string_view email, std::string_view subject, std::string_view body)
{
    if (email.empty()) {
        Log::Error("[Email Helper] Missing email recipient.");
    } else if (subject.empty()) {
        Log::Error("[Email Helper] Missing email subject.");
    } else if (body.empty()) {
        Log::Error("[Email Helper] Missing email body.");
    } else {
        // Encoding keeps an ampersand in the subject or body from being read as the start of
        // another field.
        Desktop::OpenURL(
            fmt::format("mailto:{}?subject={}&body={}", email, PercentEncode(subject), PercentEncode(body)));
    }
}

} // namespace Pipstone
