#pragma once

#include "engine/Component.h"

#include <atomic>

namespace Pipstone {

/// Follows each logged exception with a line that says whether a match was there at the time.
class CrashlyticsLogger final : public Component {
public:
    explicit CrashlyticsLogger(std::function<bool()> hasMatchStore) : m_HasMatchStore(std::move(hasMatchStore)) {}

private:
    void OnEnable() override;
    void OnDisable() override { m_Listening.Reset(); }
    void Update() override;

    std::function<bool()> m_HasMatchStore;
    /// Any thread may log, but only the main one may ask about the store.
    std::atomic<int> m_NewExceptions = 0;
    Subscription m_Listening;
};

} // namespace Pipstone
