/*
 * Checks that a timed move of a canvas object reports its arrival when it ends, and does not when
 * the target is hidden or destroyed on the way. Both tests start their moves through one helper,
 * which counts the arrivals.
 */
#include "shell/animation/AnimationExt.h"

#include "support/GameTest.h"

namespace Pipstone {
namespace {

class AnimationExtTest : public GameTest {
protected:
    void Move(Seconds delay)
    {
        m_Target->SetCanvasPosition({});
        AnimationExt::MoveTowards(m_Target, {100, 0}, delay, [this] { ++m_Arrivals; });
    }

    Ref<SceneObject> m_Target = SceneObject::Create("Target");
    int m_Arrivals = 0;
};

TEST_F(AnimationExtTest, ArrivesOnTimeOrAtOnceWithoutADelay)
{
    Move(0s);
    EXPECT_EQ(m_Arrivals, 1);
    EXPECT_EQ(m_Target->CanvasPosition().X, 100);

    Move(1s);
    Step(0.5s);
    EXPECT_NEAR(m_Target->CanvasPosition().X, 50, 2);
    // 0.5 s and 0.6 s add up to 1.1 s, just past the one-second move.
    Step(0.6s);
    EXPECT_EQ(m_Arrivals, 2);
}

TEST_F(AnimationExtTest, AHiddenOrDestroyedTargetNeverArrives)
{
    Move(1s);
    Step(0.5s);
    m_Target->SetActive(false);
    Step(1s);
    EXPECT_NEAR(m_Target->CanvasPosition().X, 50, 2);

    m_Target->SetActive(true);
    Move(1s);
    m_Target->Destroy();
    Step(2s);
    EXPECT_EQ(m_Arrivals, 0);
}

} // namespace
} // namespace Pipstone
