#pragma once

#include "base/Ticks.h"
#include "base/UDictionary.h"

#include <string>

namespace Pipstone {

/// The numbers are saved. "AILost" and "AIWon" speak of the computer, the others of the player.
enum class NotificationType {
    OnlineLostRematch = 0,
    OnlineWonRematch = 1,
    AILostRematch = 2,
    AIWonRematch = 3,
    ContinueWinningRematch = 4,
    ContinueLosingRematch = 5,
    ContinueEventRematch = 6,
};

enum class FieldType { DominoMode = 0, P2Name = 1, P2Country = 2, P2Avatar = 3, P1Score = 4, P2Points = 5 };

/// What the game would remind the player of, were they to leave now.
class PendingNotification {
public:
    PendingNotification() = default;
    explicit PendingNotification(Pipstone::NotificationType type) : m_NotificationType(type) {}

    Pipstone::NotificationType NotificationType() const { return m_NotificationType; }
    void SetNotificationType(Pipstone::NotificationType type) { m_NotificationType = type; }

    const UDictionary<FieldType, std::string>& Data() const { return m_Data; }
    /// Adds or replaces.
    void AddField(FieldType fieldType, std::string value) { m_Data[fieldType] = std::move(value); }

    /// When it was scheduled; 0 while it is only a candidate.
    Ticks Timestamp() const { return m_Timestamp; }
    void SetTimestamp(Ticks timestamp) { m_Timestamp = timestamp; }

    void Describe(JsonArchive& json)
    {
        json.Field("_NotificationType", m_NotificationType);
        json.Field("_Data", m_Data);
        json.Field("_Timestamp", m_Timestamp);
    }

private:
    Pipstone::NotificationType m_NotificationType{};
    UDictionary<FieldType, std::string> m_Data;
    Ticks m_Timestamp = 0;
};

} // namespace Pipstone
