/*
 * Records the latest request with its key, value and error, builds the request to send from that
 * record, and reports what a paid impression was worth. `RecordRequest` has to run before
 * `BuildRequest`, or the targeting of the previous request is sent again.
 */
#include "ads/formats/AdSlot.h"

#include "base/EnumNames.h"

namespace Pipstone {

void AdSlot::RecordRequest(std::string key, int value)
{
    m_LastRequestTime = Clock::LocalTicks();
    m_ErrorCode.clear();
    m_ErrorMessage.clear();
    m_KvpKey = std::move(key);
    m_KvpValue = value;
}

AdRequest AdSlot::BuildRequest() const
{
    AdRequest request;
    // An empty key or a negative value leaves out the targeting, while 0 is sent as "0".
    if (!m_KvpKey.empty() && m_KvpValue >= 0) {
        request.CustomTargeting[m_KvpKey] = std::to_string(m_KvpValue);
    }
    m_Extras.Emit(request);
    return request;
}

void AdSlot::RecordError(const AdError& error)
{
    m_ErrorCode = std::to_string(error.Code);
    m_ErrorMessage = error.Message;
}

void AdSlot::OnPaidEvent(const AdValue& value) const
{
    OnUserLVTPaidEvent.Emit({.ammount = value.Micros,
                             .currency = value.CurrencyCode,
                             .precision = EnumName(value.Precision),
                             .precisionInt = static_cast<int>(value.Precision),
                             .adUnit = m_Code,
                             .network = NetworkName(),
                             .groupName = GroupName()});
}

} // namespace Pipstone
