#pragma once

#include <cstdint>
#include <string>

namespace Pipstone {

/// Turns experience into levels and back, along the curve in assets/data/levels.json.
class LevelManager {
public:
    static int MaxLevel();
    /// The unit in which matches pay experience.
    static int BaseExp();

    /// From 1 to `MaxLevel`.
    static int GetLevelFromExp(std::int64_t exp);
    /// The total experience at which the level starts.
    static int GetExpForLevel(double level);
    /// How much of its level this experience has covered, up to 1.
    static float GetProgressForExp(double exp);

    /// The same as a text, such as "35/120".
    static std::string GetProgressText(int xp);

    template <class Label>
    static void SetLabelXP(Label& label, int xp)
    {
        label.SetText(GetProgressText(xp));
    }
};

} // namespace Pipstone
