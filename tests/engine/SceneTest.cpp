#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/Puppeteer.h"
#include "engine/widgets/PointerArea.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/widgets/TweenAnimator.h"
#include "support/GameTest.h"

#include <QQuickItem>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using SceneTest = GameTest;

class Diary final : public Component {
public:
    explicit Diary(std::string* entries) : m_Entries(*entries) {}

private:
    void OnCreate() override { m_Entries += "create "; }
    void OnEnable() override { m_Entries += "enable "; }
    void OnStart() override { m_Entries += "start "; }
    void Update() override { m_Entries += "update "; }
    void OnDisable() override { m_Entries += "disable "; }
    void OnDestroy() override { m_Entries += "destroy"; }

    std::string& m_Entries;
};

Ref<SceneObject> Box(Vec2 centre)
{
    const Ref<SceneObject> box = SceneObject::Create("Box");
    box->SetSize({200, 200});
    box->SetPosition(centre);
    return box;
}

TEST_F(SceneTest, AComponentFollowsItsParentsAndEndsWithItsScene)
{
    std::string entries;
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->KeepAcrossScenes();
    const Ref<Diary> diary = SceneObject::Create("Child", parent)->AddComponent<Diary>(&entries);
    const TaskHandle lasting = diary->RunAfter(1h, {});
    const TaskHandle fleeting = diary->RunWhileEnabled(Tween::Interval(1h));
    StepFrames(1);
    parent->SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(lasting.IsRunning());
    EXPECT_FALSE(fleeting.IsRunning());

    Scenes::Define("Next", [] {});
    Scenes::Load("Next");
    StepFrames(1);
    EXPECT_EQ(entries, "create enable start update disable destroy");
    EXPECT_FALSE(diary || lasting.IsRunning());
    EXPECT_TRUE(kept);
}

// Qt's fast scaler reads past the end of a rounded rectangle's corner pictures when an exact half turn reaches the
// painter as a mirroring scale, so every turn the game gives, alone or added up, must be drawn as a turn.
TEST_F(SceneTest, NoTurnReachesThePainterAsAMirror)
{
    struct Case {
        float Parent;
        float Child;
    };
    for (const Case turns : {Case{0, 180}, Case{0, -180}, Case{90, 90}, Case{-90, 270}, Case{180, 0}}) {
        const Ref<SceneObject> parent = Box({500, 900});
        parent->SetRotation(turns.Parent);
        const Ref<SceneObject> child = SceneObject::Create("Child", parent);
        child->SetSize({100, 200});
        child->SetRotation(turns.Child);
        const QTransform drawn = child->Item().itemTransform(nullptr, nullptr);
        EXPECT_EQ(drawn.type(), QTransform::TxRotate) << turns.Parent << " then " << turns.Child;
        EXPECT_NEAR(child->Rotation(), turns.Child, 0.01);
    }

    // A bone that keeps its half turn on the canvas as it moves onto a turned board.
    const Ref<SceneObject> board = Box({500, 900});
    board->SetRotation(90);
    const Ref<SceneObject> bone = Box({300, 300});
    bone->SetRotation(180);
    bone->SetParent(board, Placement::KeepOnCanvas);
    EXPECT_EQ(bone->Item().itemTransform(nullptr, nullptr).type(), QTransform::TxRotate);
}

TEST_F(SceneTest, AMissingNameIsAnErrorThatNamesTemplateAndField)
{
    EXPECT_THAT([] { SceneObject::Instantiate(UIAsset("Kit/Card.qml"))->Find("Nothing"); },
                testing::ThrowsMessage<TemplateError>(testing::ContainsRegex("Card.qml.*Nothing")));
}

TEST_F(SceneTest, TheReleaseComesBeforeTheDropAndAlsoFromOutsideTheWindow)
{
    std::vector<std::string> heard;
    const Ref<PointerArea> source = Box({200, 200})->AddComponent<PointerArea>();
    const Ref<PointerArea> zone = Box({600, 600})->AddComponent<PointerArea>();
    const auto note = [&](auto& signal, const char* name) {
        signal.Connect(source.Get(), [&heard, name](const PointerEvent&) { heard.emplace_back(name); });
    };
    note(source->DragBegan, "drag");
    note(source->Released, "release");
    note(zone->Dropped, "drop");

    Puppeteer::Drag({200, 200}, {600, 600});
    Puppeteer::Drag({200, 200}, {-50, 600});
    Puppeteer::Tap(Vec2{200, 200});
    EXPECT_THAT(heard, ElementsAre("drag", "release", "drop", "drag", "release", "release"));
}

TEST_F(SceneTest, ATimelineRunsByTheSteppedClockAndAMissingOneEndsAtOnce)
{
    const Ref<TimelinePlayer> player =
        SceneObject::Instantiate(UIAsset("Kit/Layer.qml"))->AddComponent<TimelinePlayer>();
    int finished = 0;
    player->Play("Open", [&] { ++finished; });
    Step(0.2s);
    EXPECT_EQ(finished, 0);
    Step(0.1s);
    player->Play("Missing", [&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(SceneTest, ASequencePlaysPausesAndRewinds)
{
    const Ref<SceneObject> box = Box({0, 0});
    const Ref<TweenAnimator> animator = box->AddComponent<TweenAnimator>(TweenAnimator::Description{
        .TweenList = {
            {.Tween = Tween::Move(box, {100, 0}, 1s), .Ease = Ease::Linear},
            {.Tween = Tween::Move(box, {0, 50}, 1s), .IsRelative = true},
            {.Tween = Tween::Fade(box, 0, 1s), .Ease = Ease::Linear, .AtPosition = 0.5s, .JoinLastTween = true}}});
    int completed = 0;
    animator->Completed.Connect(box.Get(), [&] { ++completed; });
    Step(1s);
    EXPECT_EQ(box->Position(), Vec2());

    animator->Play();
    Step(0.75s);
    EXPECT_NEAR(box->Position().X, 75, 0.01);
    EXPECT_NEAR(box->Opacity(), 0.75, 0.001);
    Step(2s);
    EXPECT_EQ(box->Position(), (Vec2{100, 50}));
    EXPECT_EQ(completed, 1);

    animator->Rewind();
    EXPECT_EQ(box->Position(), Vec2());
    EXPECT_EQ(box->Opacity(), 1);
}

} // namespace
} // namespace Pipstone
