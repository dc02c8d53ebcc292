#pragma once

// The numbers of these enumerations are saved and sent.

namespace Pipstone {

enum class DominoMode { Draw = 0, Block = 1, AllFives = 2 };

/// Each device is its own `Player1`.
enum class BoardPlayerType { None = 0, Player1 = 1, Player2 = 2 };

enum class MatchType { RemoteRandom = 0, LocalSingle = 1, RemoteFriend = 2 };

/// Who sits opposite. A `Faker` is the computer, shown as an online person.
enum class EAdvType { Remote = 0, Ai = 1, Faker = 2 };

enum class MatchEndType { Normal = 0, GameTimeout = 1, ReadyTimeout = 2, Resign = 3, Debug = 4 };

/// `Player2` for `Player1`, and `Player1` for anything else.
constexpr BoardPlayerType OpponentOf(BoardPlayerType player)
{
    return player == BoardPlayerType::Player1 ? BoardPlayerType::Player2 : BoardPlayerType::Player1;
}

} // namespace Pipstone
