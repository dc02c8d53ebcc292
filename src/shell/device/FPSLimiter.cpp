/*
 * Asks once for 60 frames a second, then decides on every update how many are drawn.
 */
#include "shell/device/FPSLimiter.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"

namespace Pipstone {
namespace {

constexpr int TargetFrameRate = 60;
constexpr int IdleFrameInterval = 2;

} // namespace

PIPSTONE_COMPONENT(FPSLimiter);

void FPSLimiter::OnStart()
{
    FrameLoop::SetTargetFrameRate(TargetFrameRate);
}

void FPSLimiter::Update()
{
    // At 60 updates a second, an interval of 2 draws 30.
    FrameLoop::SetRenderFrameInterval(Input::IsTouching() ? 1 : IdleFrameInterval);
}

} // namespace Pipstone
