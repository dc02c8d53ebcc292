/*
 * Plays the game by looking only at what is on the screen. `PlayAMoment` hands the visible objects
 * to `NextGesture`, makes the gesture that comes back and then steps the game, so that the next
 * call sees the result. Nothing is remembered between calls.
 */
#include "drive/TablePlayer.h"

#include <algorithm>

namespace Pipstone {
namespace {

const VisibleObject* Reachable(const std::vector<VisibleObject>& objects, std::string_view prefix, std::size_t length)
{
    // The exact length keeps out longer names with the same prefix: for "Hand" and 6, "Hand66"
    // fits and "HandArea" does not.
    const auto found = std::ranges::find_if(objects, [&](const VisibleObject& object) {
        return object.TakesInput && object.Name.starts_with(prefix) && object.Name.size() == length;
    });
    // Points into `objects`, so it is good only while that vector is left as it is.
    return found == objects.end() ? nullptr : &*found;
}

} // namespace

std::optional<Gesture> NextGesture(const std::vector<VisibleObject>& objects, PlayStyle style)
{
    // The order is the priority: an end that can be chosen is taken before another bone is
    // touched.
    for (const std::string_view name : {"EndMarker", "BoneyardBone", "ContinueButton"}) {
        if (const VisibleObject* target = Reachable(objects, name, name.size())) {
            return Gesture{target->Centre()};
        }
    }
    if (const VisibleObject* bone = Reachable(objects, "Hand", std::string_view("Hand66").size())) {
        // Straight up, so that bones from different places in the hand meet different ends.
        const Vec2 onTable{bone->Centre().X, 1000};
        return Gesture{bone->Centre(), style == PlayStyle::Drags ? std::optional(onTable) : std::nullopt};
    }
    // The tutorial's pointer blocks the table until the screen is touched.
    const VisibleObject* blocker = Reachable(objects, "Blocker", std::string_view("Blocker").size());
    return blocker ? std::optional(Gesture{blocker->Centre()}) : std::nullopt;
}

void PlayAMoment(PlayStyle style)
{
    if (const std::optional<Gesture> gesture = NextGesture(Puppeteer::VisibleObjects(), style)) {
        gesture->To ? Puppeteer::Drag(gesture->From, *gesture->To) : Puppeteer::Tap(gesture->From);
    }
    Puppeteer::Step(0.5s);
}

} // namespace Pipstone
