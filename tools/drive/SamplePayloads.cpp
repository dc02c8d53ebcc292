/*
 * Maps a screen to a made-up value of the kind that it is opened with, wrapped in a `std::any`, by
 * one switch that keeps no state.
 */
#include "drive/SamplePayloads.h"

#include "config/Hawk.h"
#include "match/events/GameParams.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "screens/setup/NoCoinsParams.h"
#include "screens/shop/UnlockRequest.h"

namespace Pipstone {

std::any SamplePayload(ScreenID screen)
{
    // `std::any_cast` finds a value only under the exact type that was put in, so the type that a
    // case returns has to change together with the type that its reader casts to.
    switch (screen) {
    case ScreenID::Game:
        // The computer under a person's name, so that the table has its chat offline too.
        return GameParams{.MatchType = MatchType::RemoteRandom,
                          .AdvType = EAdvType::Faker,
                          .MatchParams = MatchParams{.IsPlayer1 = true,
                                                     .P2Name = "Davi Rocha",
                                                     .P2Country = "br",
                                                     .P2Portrait = 4,
                                                     .P2Points = 1250,
                                                     .MaxScore = 100,
                                                     .TurnMaxTime = 40,
                                                     .Seed = 5}};
    case ScreenID::ModeSelection:
        return MatchType::RemoteRandom;
    case ScreenID::GameConfirmation:
    case ScreenID::Lobby:
        return Hawk::CreateParams(DominoMode::Draw);
    case ScreenID::CoinReward:
        return CoinRewardInfo{.Coins = 250};
    case ScreenID::NoCoins:
        return NoCoinsParams{.AdCoins = 100};
    case ScreenID::UnlockConfirmation:
        return UnlockRequest{.Price = 500, .Logo = Sprite::Glyph("🦊"), .UnlockInfo = {.Coins = 500}};
    // Held as an `int`; a cast to `std::size_t` would not find it.
    case ScreenID::InviteReward:
        return 2;
    // A default-made `std::any`, for which `has_value()` is false.
    default:
        return {};
    }
}

} // namespace Pipstone
