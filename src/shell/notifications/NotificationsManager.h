#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "framework/flux/Observer.h"
#include "match/rules/MatchTypes.h"
#include "shell/events/PendingNotification.h"

#include <functional>

namespace Pipstone {

/// The file that remembers the last reminder.
struct NotificationPersistantData : PersistentDataHelper<NotificationPersistantData> {
    /// Its timestamp is 0 when there is none.
    Pipstone::PendingNotification PendingNotification;
    Ticks LastSentTimestamp = 0;

    /// Saves at once.
    void SetPendingNotification(Pipstone::PendingNotification notification);
    void Describe(JsonArchive& json);
};

/// Reminds a player who has left of their latest match, at most once in a configured period, and takes one who clicks
/// the reminder straight into a match.
class NotificationsManager final : public BaseMonoObserver {
public:
    /// How a click on a reminder starts a new match against the computer. The screens that set a match up are built on
    /// this, so start-up connects it.
    void SetStartComputerMatch(std::function<void(DominoMode)> start) { m_StartComputerMatch = std::move(start); }

    void Refresh(const FluxEvent& fluxEvent) override;

private:
    void OnCreate() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnQuit() override { CreatePush(); }

    void CreatePush();
    void ProcessPayload(const std::string& payload);

    NotificationPersistantData m_Data;
    /// The latest candidate.
    std::optional<PendingNotification> m_CurrentPendingNotification;
    TaskHandle m_Opening;
    std::function<void(DominoMode)> m_StartComputerMatch;
};

} // namespace Pipstone
