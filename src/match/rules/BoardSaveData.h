#pragma once

#include "match/rules/MatchTypes.h"

#include <vector>

namespace Pipstone {

class Board;
class JsonArchive;

/// A saved link of the line of play.
struct BoneConnectionData {
    int Value = 0;
    int ParentID = 0;
    int ChildID = 0;
    int ParentConnectionType = 0;
    int ChildConnectionType = 0;

    void Describe(JsonArchive& json);
};

/// A snapshot of a round in progress, with bones as identifiers. `Board` has a constructor that rebuilds it.
struct BoardSaveData {
    static constexpr int NoBone = -1;

    std::vector<int> P1Bones;
    std::vector<int> P1PlayedBones;
    std::vector<int> P2Bones;
    std::vector<int> Boneyard;
    /// The chains that leave the start bone at each side, nearest link first.
    std::vector<BoneConnectionData> TopConnections;
    std::vector<BoneConnectionData> LeftConnections;
    std::vector<BoneConnectionData> RightConnections;
    std::vector<BoneConnectionData> BottomConnections;
    int SpinnerID = NoBone;
    int StartBoneID = NoBone;
    BoardPlayerType CurrentPlayer = BoardPlayerType::None;
    BoardPlayerType PreviousStartingPlayer = BoardPlayerType::None;

    void SetData(const Board& board);
    void Describe(JsonArchive& json);
};

} // namespace Pipstone
