#pragma once

#include "engine/Puppeteer.h"

#include <optional>

namespace Pipstone {

enum class PlayStyle { Taps, Drags };

/// A tap, or a drag when it has somewhere to go.
struct Gesture {
    Vec2 From;
    std::optional<Vec2> To;
};

/// What a player would do next, from the screen alone: choose an end, play a bone, draw, or go on from a summary.
/// Nothing while there is only waiting to do.
std::optional<Gesture> NextGesture(const std::vector<VisibleObject>& objects, PlayStyle style);

/// Makes that gesture, if any, in the game that runs inside this process, and lets half a second pass.
void PlayAMoment(PlayStyle style);

} // namespace Pipstone
