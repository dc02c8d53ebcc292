/*
 * Replays a logged round on a fresh board, entry by entry. The first entry sets up the deal and
 * the starter; each later one is a draw or a move, checked against the board as the earlier
 * entries left it, so their order matters. A failed check throws with the text of the entry, and
 * the half-built board is dropped.
 */
#include "match/rules/Replay.h"

#include "base/EnumNames.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "match/rules/RoundRules.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Pipstone {

namespace {

/// The numbers of one entry, which knows how to blame itself.
class Entry {
public:
    explicit Entry(std::string text) : m_Text(std::move(text))
    {
        for (const std::string& field : Split(m_Text, ':')) {
            const auto number = ParseNumber(field);
            Require(number.has_value(), "is not a list of numbers");
            m_Fields.push_back(*number);
        }
    }

    std::size_t size() const { return m_Fields.size(); }
    // Throws `std::out_of_range` past the end, so callers settle the number of fields before they
    // read by index.
    int operator[](std::size_t index) const { return m_Fields.at(index); }
    bool IsFlag(std::size_t index) const { return (*this)[index] == 0 || (*this)[index] == 1; }

    void Require(bool condition, std::string_view problem) const
    {
        if (!condition) {
            throw std::invalid_argument(fmt::format("\"{}\" {}", m_Text, problem));
        }
    }

private:
    std::string m_Text;
    std::vector<int> m_Fields;
};

// Reads "12:0:2:0:0" as seed 12, not reversed, `AllFives`, generation 0, not loaded.
Board DealFrom(const Entry& header)
{
    header.Require(header.size() == 5, "is not seed:reversed:mode:generation:loaded");
    const auto mode = EnumFromNumber<DominoMode>(header[2]);
    header.Require(mode && header.IsFlag(1) && header[3] >= 0 && header.IsFlag(4), "has a value out of range");
    header.Require(header[3] > 0 || header[4] == 0, "is a resumed round, whose earlier moves are not logged");

    Board board({.Seed = header[0], .ReversePlayers = header[1] == 1, .DominoMode = *mode});
    // The header does not name the starter, so it is worked out from the hands that were just
    // dealt.
    board.SetStartingPlayer(FirstRoundStarter(board));
    return board;
}

void ReplayDraw(Board& board, const Entry& entry)
{
    const auto bone = std::ranges::find(board.Boneyard(), entry[2], &Bone::ID);
    entry.Require(bone != board.Boneyard().end(), "draws a bone that is not in the boneyard");
    board.DrawBone(*bone);
}

// Reads "1:0:25:27:6" as player 1 laying [6:4], identifier 25, against the 6 of [6:6], identifier
// 27. With three fields the bone opens the line.
void ReplayMove(Board& board, const Entry& entry)
{
    const auto bone = board.CurrentPlayer().FindBone(entry[2]);
    entry.Require(bone.has_value(), "plays a bone that is not in the hand");

    std::optional<BoneEnding> ending;
    if (entry.size() == 3) {
        entry.Require(board.BoneEndings().empty(), "opens a line that is already open");
    } else {
        // Ends can share a bone and a value, as the open arms of a double do; the first match is
        // taken.
        const auto found = std::ranges::find_if(board.BoneEndings(), [&](const BoneEnding& open) {
            return open.Bone.ID() == entry[3] && open.Value == entry[4];
        });
        entry.Require(found != board.BoneEndings().end(), "names an end that is not open");
        entry.Require(bone->CanConnect(found->Value), "plays a bone that does not fit its end");
        ending = *found;
    }
    board.ExecuteMove(*bone, ending);
    board.PassTurn();
}

void Replay(Board& board, const Entry& entry)
{
    const bool isDraw = entry.size() == 3 && entry[1] == 1;
    const bool isMove = (entry.size() == 3 || entry.size() == 5) && entry[1] == 0;
    entry.Require(isDraw || isMove, "is neither a move nor a draw");
    entry.Require(entry[0] == 1 || entry[0] == 2, "names no player");

    // The player is known to be 1 or 2 here, so a single pass is enough to reach the right one.
    if (!board.IsTurnOf(static_cast<BoardPlayerType>(entry[0]))) {
        board.PassTurn();
    }
    if (isDraw) {
        ReplayDraw(board, entry);
    } else {
        ReplayMove(board, entry);
    }
}

} // namespace

Board ReplayBoardActions(std::string_view log)
{
    log = Trim(log);
    // A closing semicolon would otherwise leave an empty last entry to parse.
    if (log.ends_with(';')) {
        log.remove_suffix(1);
    }
    const std::vector<std::string> entries = Split(log, ';');
    Board board = DealFrom(Entry(entries.front()));
    for (const std::string& entry : std::span(entries).subspan(1)) {
        Replay(board, Entry(entry));
    }
    return board;
}

} // namespace Pipstone
