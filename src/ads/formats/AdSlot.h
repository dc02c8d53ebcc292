#pragma once

#include "base/PerRun.h"
#include "platform/AdNetwork.h"

namespace Pipstone {

/// The value of one impression.
struct UserLVTPaidEventData {
    /// In micros of the currency.
    std::int64_t ammount = 0;
    std::string currency;
    std::string precision;
    int precisionInt = 0;
    std::string adUnit;
    std::string network;
    std::string groupName;
};

/// What every format keeps about its one ad. A format never decides when to request; it records what happened.
class AdSlot : public virtual Referable {
public:
    /// As a time stamp, so early that every delay has run out.
    static constexpr Ticks LongAgo = TicksPerHour;

    Signal<const UserLVTPaidEventData&> OnUserLVTPaidEvent;

    /// A format without an ad unit is not used.
    void Initialize(std::string code) { m_Code = std::move(code); }
    bool IsUsed() const { return !m_Code.empty(); }

    Ticks SinceLastRequest() const { return Clock::LocalTicks() - m_LastRequestTime; }
    /// Makes every delay, and the life of a loaded ad, count as over.
    void ForceUpdate() { m_LastRequestTime = 0; }
    /// The callback may add to each later request before it is sent.
    Subscription AddExtrasCallback(std::function<void(AdRequest&)> add) { return m_Extras.Subscribe(std::move(add)); }

    /// Of the last request; empty unless it failed.
    const std::string& ErrorCode() const { return m_ErrorCode; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    const std::string& KvpKey() const { return m_KvpKey; }
    int KvpValue() const { return m_KvpValue; }
    const std::string& NetworkName() const { return m_Response.AdapterName; }
    const std::string& GroupName() const { return m_Response.GroupName; }

protected:
    void RecordRequest(std::string key, int value);
    AdRequest BuildRequest() const;
    void RecordError(const AdError& error);
    void OnPaidEvent(const AdValue& value) const;

    std::string m_Code;
    Ticks m_LastRequestTime = LongAgo;
    ResponseInfo m_Response;

private:
    std::string m_ErrorCode;
    std::string m_ErrorMessage;
    std::string m_KvpKey;
    int m_KvpValue = 0;
    Signal<AdRequest&> m_Extras;
};

/// The state of a format, of which there is one in the whole game.
template <class Format, class StateEnum>
class AdStateMachine {
public:
    static Format& Current() { return PerRun<Format>(); }
    static StateEnum State() { return Current().m_State; }
    /// Raised, inside the transition, only when the state really changes.
    static Signal<StateEnum>& OnStateChange() { return Current().m_OnStateChange; }

protected:
    void SetState(StateEnum state)
    {
        if (std::exchange(m_State, state) != state) {
            m_OnStateChange.Emit(state);
        }
    }

private:
    friend Format;
    AdStateMachine() = default;

    StateEnum m_State{};
    Signal<StateEnum> m_OnStateChange;
};

} // namespace Pipstone
