/*
 * Builds request addresses, hands requests to the tracker's queue and hashes text.
 */
#include "services/webapi/BaseServiceRequest.h"

#include "base/Hash.h"
#include "base/Text.h"
#include "platform/Settings.h"
#include "services/webapi/GameServicesTracker.h"

namespace Pipstone {

std::string BaseServiceRequest::URL() const
{
    return Settings::Text("WebApiUrl") + m_Route.Path;
}

void BaseServiceRequest::SendRequest(ServiceCallback onComplete)
{
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the request.
    GameServicesTracker::GetService(shared_from_this(), std::move(onComplete));
}

std::string BaseServiceRequest::CreateMD5(std::string_view input)
{
    // Whatever is not ASCII counts as a question mark.
    std::string ascii;
    // Goes by UTF-16 units, so "é" becomes one question mark but an emoji beyond U+FFFF becomes
    // two.
    for (const char16_t unit : ToUtf16(input)) {
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return ToHex(Md5(ascii));
}

std::string BaseProjectDependentRequest::BuildURL(const std::string& appID) const
{
    const std::string url = URL();
    // The placeholder may come from the setting or the path, as both are in the URL.
    if (url.find("{0}") == std::string::npos) {
        throw std::logic_error("ProjectDependentRequest URL must contain {0}: " + url);
    }
    return ReplaceAll(url, "{0}", ToLower(appID));
}

} // namespace Pipstone
