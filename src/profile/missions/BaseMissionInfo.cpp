/*
 * Runs one mission: it draws the targets, moves the count as events come in, and saves and
 * restores the result. What differs between missions comes from the `MissionKind` that `Describe`
 * looks up by name, so `Describe` has to succeed before targets, titles, progress or saved data
 * are asked for. `Activate` then starts a run, and `Evaluate` applies the kind's rules until the
 * goal is reached.
 */
#include "profile/missions/BaseMissionInfo.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "match/rules/BoneDefinition.h"
#include "match/rules/MatchTypes.h"

namespace Pipstone {

namespace {

constexpr int HighestPips = 6;
constexpr int PointsOfAFive = 5;

/// The mission data as one kind saves it.
struct SavedData {
    const MissionKind& Kind;
    BaseMissionData Data;

    void Describe(JsonArchive& json)
    {
        json.Field("LastActiveTicks", Data.LastActiveTicks);
        json.Field("State", Data.State);
        json.Field("WasSeen", Data.WasSeen);
        // Only the numbers that the kind lists are written and read; the others are back at 0
        // after a load.
        for (const MissionField& field : Kind.Fields) {
            json.Field(field.Key, Data.*field.Member);
        }
    }
};

} // namespace

std::vector<std::string> BaseMissionInfo::GetTitleParams() const
{
    std::vector<std::string> params;
    params.reserve(m_Kind->Title.size());
    for (const MissionKind::TitleParam& param : m_Kind->Title) {
        params.push_back(param(m_Data));
    }
    return params;
}

MissionProgress BaseMissionInfo::GetProgress() const
{
    // A kind without a counted goal, or one that hides its count, shows 0 of 1 while active and 1
    // of 1 in any other state, inactive included.
    if (m_Kind->Goal && !m_Kind->HidesCount) {
        return {.Target = Goal(), .Current = m_Data.Count};
    }
    return {.Target = 1, .Current = IsActive() ? 0 : 1};
}

void BaseMissionInfo::Initialize(std::string_view loadData)
{
    SavedData saved{*m_Kind, {}};
    try {
        JsonArchive::Read(loadData, [&](JsonArchive& json) { json.Transfer(saved); });
        m_Data = saved.Data;
    } catch (const JsonError&) {
        DrawTargets();
    }
}

std::string BaseMissionInfo::GetSaveData() const
{
    return ToJson(SavedData{*m_Kind, m_Data});
}

void BaseMissionInfo::Activate()
{
    // This resets the whole record, the state included, so the state has to be set afterwards.
    DrawTargets();
    m_Data.State = MissionState::Active;
}

void BaseMissionInfo::Disable()
{
    m_Data.State = MissionState::Inactive;
    m_Data.WasSeen = false;
}

bool BaseMissionInfo::Evaluate(const FluxEvent& fluxEvent, const Board* board)
{
    // The first rule that gives a step decides, and later ones are not tried. The state is not
    // tested here, so the caller has to pass events to active missions only.
    for (const MissionKind::Rule& rule : m_Kind->Rules) {
        const MissionStep step = rule(fluxEvent, m_Data, board);
        if (step == MissionStep::None) {
            continue;
        }
        // With a goal of 3 and a count of 2, an advance gives 3 and completes the mission, while a
        // restart gives 0 and leaves the state alone.
        m_Data.Count = step == MissionStep::Advance ? SaturatingAdd(m_Data.Count, 1) : 0;
        if (step == MissionStep::Advance && m_Data.Count >= Goal()) {
            m_Data.State = MissionState::Complete;
        }
        return true;
    }
    return false;
}

int BaseMissionInfo::DrawTarget(const MissionField& field) const
{
    if (field.Member == &BaseMissionData::TargetNumber) {
        // The upper bound of `Random::Range` is exclusive, hence the added 1: this draws 0 to 6.
        return Random::Range(0, HighestPips + 1);
    }
    if (field.Member == &BaseMissionData::TargetMode) {
        return Random::Range(0, static_cast<int>(DominoMode::AllFives) + 1);
    }
    if (field.Member == &BaseMissionData::TargetBone) {
        return BoneCollection::GetRandomDefinitionID();
    }

    const std::vector<int>* range = m_Ranges.Find(field.Key);
    // The targets above need no authored range, but the rest do. The exception also leaves
    // `Initialize`, since it is thrown from inside its handler.
    if (!range || range->size() != 2) {
        throw std::invalid_argument("The mission " + MissionName(ID()) + " needs a range for " +
                                    std::string(field.Key));
    }
    if (field.Member == &BaseMissionData::TargetPoints) {
        // The authored range is in fives, so a drawn 3 becomes 15 points.
        return PointsOfAFive * Random::Range(range->front(), range->back());
    }
    return Random::Range(range->front(), range->back() + 1);
}

void BaseMissionInfo::DrawTargets()
{
    m_Data = {};
    for (const MissionField& field : m_Kind->Fields) {
        // `Count` is progress and stays at the 0 set above. `RoundCount` and `BoneCount` are drawn
        // like targets, despite their names.
        if (field.Member != &BaseMissionData::Count) {
            m_Data.*field.Member = DrawTarget(field);
        }
    }
}

void BaseMissionInfo::Describe(JsonArchive& json)
{
    std::string name;
    json.Field("ID", name);
    json.Field("_Disabled", m_Disabled);
    json.Field("_ExpReward", m_ExpReward);
    json.Field("_Ranges", m_Ranges);

    const std::span<const MissionKind> kinds = MissionKinds();
    const auto kind = std::ranges::find(kinds, name, [](const MissionKind& each) { return MissionName(each.ID); });
    if (kind == kinds.end()) {
        throw JsonError("There is no mission called " + name);
    }
    // The pointer stays valid because the kinds live in a static list that is not changed once
    // built.
    m_Kind = &*kind;
}

} // namespace Pipstone
