/*
 * Times one `FrameLoop` frame of a sixtieth of a second over 200 objects with a ticking component
 * each, 50 of them also moved by tweens.
 */
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/FrameLoop.h"

#include <benchmark/benchmark.h>

namespace Pipstone {
namespace {

class Ticker final : public Component {
    void Update() override { benchmark::DoNotOptimize(++m_Frames); }

    int m_Frames = 0;
};

void UndrawnFrameWith200ComponentsAnd50Tweens(benchmark::State& state)
{
    const Application application({});
    for (int index = 0; index < 200; ++index) {
        const Ref<Ticker> ticker = SceneObject::Create("Ticker")->AddComponent<Ticker>();
        if (index < 50) {
            // Endless back-and-forth loops keep the load even: a one-second tween played once
            // would be over after 60 frames.
            ticker->Run(Tween::Move(ticker->Object(), {500, 500}, 1s).SetLoops(Tween::Forever, LoopType::Yoyo));
        }
    }
    for ([[maybe_unused]] auto iteration : state) {
        FrameLoop::RunFrame(1.0s / 60);
    }
}
BENCHMARK(UndrawnFrameWith200ComponentsAnd50Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Pipstone
