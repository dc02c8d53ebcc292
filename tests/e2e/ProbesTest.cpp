/*
 * Runs the separate pipstone-probes program, one probe at a time, and judges each by the objects
 * it shows. A table of probes gets one tap each, after which the Output object must contain the
 * expected text. The bench is then played by hand in two layouts within one process, tapping bones
 * until none can be played. Its checks rest on counting numbered objects by the prefix of their
 * names.
 */
#include "support/DrivenGame.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Pipstone {
namespace {

std::vector<std::string> ProbeCommand(const std::string& probe)
{
    return {"pipstone-probes", "--driven", probe};
}

std::vector<VisibleObject> Starting(std::string_view prefix, const DrivenState& state)
{
    std::vector<VisibleObject> found = state.Objects;
    // Keeps a name only if its first digit from 0 to 6 comes right after the prefix: for "Hand",
    // "Hand60" stays and "HandArea" goes.
    std::erase_if(found, [prefix](const VisibleObject& object) {
        return !object.Name.starts_with(prefix) || object.Name.find_first_of("0123456") != prefix.size();
    });
    return found;
}

TEST(Probes, EachStartsAndAnswers)
{
    struct Case {
        std::string Probe;
        std::string Tap;
        std::string Output;
    };
    const TestServer server;
    for (const auto& [name, tap, output] :
         std::vector<Case>{{"CameraScalerTest", "Resize", "CameraSize: 3.70"},
                           {"ScreenTester", "AddNewTile", "Read back: "},
                           {"SpriteInRect", "540 430", "Min: false"},
                           {"PixelToCanvasTester", "480 960", "0.5x1"},
                           {"AtlasPackerTester", "WholeSet", "do not fit"},
                           {"ComsTester", "FCSend", "AA_TEST_1/P2/Rcv: permission_denied"},
                           {"Tester", "Test", "Uploaded: True"},
                           {"BundleTester", "LoadImage", ""},
                           {"TestStuff", "TestLog", "4; 5; 6; 7; 8; "}}) {
        SCOPED_TRACE(name);
        DrivenGame probe({"--server", server.Url()}, ProbeCommand(name));
        probe.Step(1s);
        // The table gives either an object's name or a point as two numbers.
        probe.Tap(tap);
        const DrivenState state = probe.State();
        ASSERT_NE(state.Find("Output"), nullptr);
        EXPECT_THAT(state.Find("Output")->Text, testing::HasSubstr(output));
    }
}

TEST(Probes, TheBenchLaysOutBothLayoutsByHand)
{
    DrivenGame bench({}, ProbeCommand("PlacementManager"));
    for (const char* layout : {"Snake", "Spiral"}) {
        SCOPED_TRACE(layout);
        bench.Step(0.1s);
        bench.Tap(layout);
        ASSERT_EQ(Starting("Hand", bench.State()).size(), 28U);
        // This ends because each pass must shrink the hand by exactly one, or the assertion stops
        // the test.
        while (true) {
            const std::vector<VisibleObject> hand = Starting("Hand", bench.State());
            const auto playable = std::ranges::find_if(hand, &VisibleObject::TakesInput);
            if (playable == hand.end()) {
                break;
            }
            bench.Tap(playable->Name);
            // Where a marker shows after the first tap, it needs its own tap before the hand is
            // counted.
            if (bench.State().Find("EndMarker")) {
                bench.Tap("EndMarker");
            }
            ASSERT_EQ(Starting("Hand", bench.State()).size(), hand.size() - 1);
        }
        const DrivenState state = bench.State();
        EXPECT_GT(Starting("Bone", state).size(), 10U) << "The line should be long enough to turn";
        // No bone may be lost or doubled: with 20 laid, 8 must remain in hand.
        EXPECT_EQ(Starting("Bone", state).size() + Starting("Hand", state).size(), 28U);
    }
}

} // namespace
} // namespace Pipstone
