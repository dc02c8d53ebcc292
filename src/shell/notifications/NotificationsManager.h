#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "framework/flux/Observer.h"
#include "shell/events/PendingNotification.h"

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
};

} // namespace Pipstone
