/*
 * Turns throw events into flying projectiles. A local throw is paid for first and aims at the
 * opponent's portrait, while an opponent's throw costs nothing here and aims at the local one.
 * Both then take a pooled projectile of the wanted type, place it at the shared starting point and
 * launch it, after which it recycles itself.
 */
#include "base/Log.h"
#include "config/Hawk.h"
#include "profile/Player.h"
#include "table/Factory.h"
#include "table/TableObserver.h"
#include "table/extras/UIProjectile.h"

namespace Pipstone {

/// Flies both players' projectiles to the portraits, and charges the local player for theirs.
class ProjectileManager final : public TableObserver {
    void OnEvent(const FluxEvent& event) override
    {
        if (const auto* thrown = event.As<GameOnMainPlayerThrowProjectile>()) {
            PayAndThrow(thrown->Type);
        } else if (const auto* incoming = event.As<GameOnAdvThrowProjectile>()) {
            SpawnProjectile(incoming->Type, m_P1Avatar);
        }
    }

    void OnCreate() override
    {
        m_Cost = Hawk::MatchConfig().ProjectileCost;
        TableObserver::OnCreate();
    }

    void PayAndThrow(ProjectileType type)
    {
        // A balance equal to the cost is enough: with a cost of 20, 20 coins pay and 19 only raise
        // the event.
        if (Player::Coins() < m_Cost) {
            Dispatcher::QueueEvent(GameOnNotEnoughCoins{});
            return;
        }
        Player::UseCoins(m_Cost);
        SpawnProjectile(type, m_P2Avatar);
    }

    void SpawnProjectile(ProjectileType type, Ref<SceneObject> target)
    {
        const Ref<UIProjectile> projectile = TakeProjectile(type);
        if (!projectile) {
            Log::Error("The argument \"type\" is out of range: {}", static_cast<int>(type));
            return;
        }
        projectile->Object()->SetParent(m_Air);
        projectile->Object()->SetCanvasPosition(m_Source->CanvasPosition());
        projectile->Launch(target);
    }

    static Ref<UIProjectile> TakeProjectile(ProjectileType type)
    {
        switch (type) {
        case ProjectileType::Tomato:
            return Factory::GetTomatoProjectile();
        case ProjectileType::Egg:
            return Factory::GetEggProjectile();
        case ProjectileType::Rose:
            return Factory::GetRoseProjectile();
        }
        // A type outside the three cases yields an empty reference, which SpawnProjectile logs
        // instead of launching.
        return {};
    }

    void OnInterrupted() override
    {
        // Each child is treated as a projectile, so nothing else may be parented to m_Air.
        for (const Ref<SceneObject>& projectile : m_Air->Children()) {
            Factory::Recycle(projectile->GetComponent<UIProjectile>());
        }
    }

    Ref<SceneObject> m_Air = Bind("Air");
    Ref<SceneObject> m_Source = Bind("ThrowSource");
    Ref<SceneObject> m_P1Avatar = Bind("LocalTarget");
    Ref<SceneObject> m_P2Avatar = Bind("OpponentTarget");
    int m_Cost = 0;
};

PIPSTONE_COMPONENT(ProjectileManager);

} // namespace Pipstone
