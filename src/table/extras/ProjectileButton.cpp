/*
 * Shows the configured price on a button and, when tapped, queues a throw if chat is enabled and
 * the player has enough coins. It only compares the coins with the cost and deducts nothing
 * itself.
 */
#include "base/EnumNames.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "framework/widgets/MultiLabel.h"
#include "match/events/GameEvents.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {

/// Throws one kind of projectile at the opponent, and shows what that costs.
class ProjectileButton final : public Component {
    void OnCreate() override
    {
        m_FireButton->Clicked.Connect(this, &ProjectileButton::SendProjectile);
        m_CostLabel->SetText(std::to_string(Hawk::MatchConfig().ProjectileCost));
    }

    void SendProjectile()
    {
        if (Hawk::ChatDisabled()) {
            Dispatcher::QueueEvent(GameOnSendChatDisabled{});
        } else if (Player::Coins() >= Hawk::MatchConfig().ProjectileCost) {
            Dispatcher::QueueEvent(GameOnMainPlayerThrowProjectile{.Type = m_ProjectileType});
            AnalyticsManager::LogEvent("PROJECTILE_SENT_" + ToUpper(EnumName(m_ProjectileType)));
        }
    }

    // The scene's "kind" must name a ProjectileType, or value() throws while the button is being
    // constructed.
    ProjectileType m_ProjectileType = ParseEnum<ProjectileType>(Object()->Field<std::string>("kind")).value();
    Ref<Button> m_FireButton = Object()->GetOrAddComponent<Button>();
    Ref<MultiLabel> m_CostLabel = Bind<MultiLabel>("ThrowCost");
};

PIPSTONE_COMPONENT(ProjectileButton);

} // namespace Pipstone
