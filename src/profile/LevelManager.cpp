#include "profile/LevelManager.h"

#include "base/Folders.h"
#include "base/Numbers.h"
#include "base/PerRun.h"

#include <fmt/core.h>

namespace Pipstone {

namespace {

struct CurveKey {
    int Level = 0;
    int Exp = 0;

    void Describe(JsonArchive& json)
    {
        json.Field("Level", Level);
        json.Field("Exp", Exp);
    }
};

/// The curve runs straight between its keys and flat beyond them. Levels are found on this same curve, so the two
/// directions cannot disagree.
struct LevelData {
    int BaseExp = 10;
    int MaxLevel = 250;
    std::vector<CurveKey> ExpCurve;

    void Describe(JsonArchive& json)
    {
        json.Field("_BaseExp", BaseExp);
        json.Field("_MaxLevel", MaxLevel);
        json.Field("_ExpCurve", ExpCurve);
        if (ExpCurve.empty()) {
            throw JsonError("_ExpCurve has no keys");
        }
    }
};

const LevelData& Levels()
{
    struct Loaded {
        LevelData Data = ReadJsonAsset<LevelData>("data/levels.json");
    };
    return PerRun<Loaded>().Data;
}

/// Where a level starts, and how much experience it takes.
struct LevelSpan {
    int Start;
    int Length;
};

LevelSpan SpanAt(std::int64_t exp)
{
    const int level = LevelManager::GetLevelFromExp(exp);
    const int start = LevelManager::GetExpForLevel(level);
    return {start, LevelManager::GetExpForLevel(level + 1) - start};
}

} // namespace

int LevelManager::MaxLevel()
{
    return Levels().MaxLevel;
}

int LevelManager::BaseExp()
{
    return Levels().BaseExp;
}

int LevelManager::GetLevelFromExp(std::int64_t exp)
{
    int level = 1;
    while (level < MaxLevel() && GetExpForLevel(level + 1) <= exp) {
        ++level;
    }
    return level;
}

int LevelManager::GetExpForLevel(double level)
{
    const std::vector<CurveKey>& keys = Levels().ExpCurve;
    const auto next = std::ranges::upper_bound(keys, level, {}, &CurveKey::Level);
    if (next == keys.begin()) {
        return next->Exp;
    }
    const CurveKey& previous = *std::prev(next);
    if (next == keys.end()) {
        return previous.Exp;
    }
    const double gained = (level - previous.Level) * (next->Exp - previous.Exp) / (next->Level - previous.Level);
    return previous.Exp + static_cast<int>(gained);
}

float LevelManager::GetProgressForExp(double exp)
{
    const LevelSpan span = SpanAt(SaturatingCast<std::int64_t>(exp));
    return span.Length > 0 ? static_cast<float>(std::min(1.0, (exp - span.Start) / span.Length)) : 1.0F;
}

std::string LevelManager::GetProgressText(int xp)
{
    const LevelSpan span = SpanAt(xp);
    return fmt::format("{}/{}", SaturatingSubtract(xp, span.Start), span.Length);
}

} // namespace Pipstone
