#include "base/EnumNames.h"
#include "support/Damage.h"
#include "support/PlayedGameTest.h"

namespace Pipstone {
namespace {

std::string CutShort(const std::string& bytes)
{
    // Whole groups of four still decode, so the damage reaches the reader of the text.
    return bytes.substr(0, bytes.size() / 8 * 4);
}

std::string Garbled(const std::string& bytes)
{
    std::string garbled = bytes;
    for (std::size_t index = 0; index < garbled.size(); index += 7) {
        garbled[index] = static_cast<char>(~garbled[index]);
    }
    return garbled;
}

using DamagedSavesTest = PlayedGameTest;

TEST_F(DamagedSavesTest, TheGameStartsWhicheverFileIsCutShortOrGarbled)
{
    ASSERT_THAT(SavedFiles(), testing::Contains(testing::Key("komboi.dat")));
    const auto expectStart = [this](const Files& files, const std::string& what) {
        RestartWith(files);
        EXPECT_TRUE(Starts()) << what;
        EXPECT_THAT(TakeErrors(), testing::Each(testing::ContainsRegex(Refusals))) << what;
    };

    Files allGarbled;
    for (const auto& [name, bytes] : SavedFiles()) {
        Files files = SavedFiles();
        files[name] = CutShort(bytes);
        expectStart(files, name);
        allGarbled[name] = Garbled(bytes);
    }
    expectStart(allGarbled, "all garbled");
}

class ExtremeSavesTest : public PlayedGameTest, public testing::WithParamInterface<Damage> {};

TEST_P(ExtremeSavesTest, GiveAGameThatStartsAndPlays)
{
    Files files = SavedFiles();
    for (auto& [name, bytes] : files) {
        bytes = Edited(bytes, [](const std::string& text) { return DamageJson(text, GetParam); });
    }
    RestartWith(files);
    ASSERT_TRUE(Starts());
    LookAround();
    EXPECT_THAT(TakeErrors(), testing::Each(testing::ContainsRegex(Refusals)));
}

INSTANTIATE_TEST_SUITE_P(Saves, ExtremeSavesTest,
                         testing::Values(Damage::Highest, Damage::Lowest, Damage::MinusOne, Damage::Zero,
                                         Damage::Empty),
                         [](const auto& test) { return std::string(EnumName(test.param)); });

} // namespace
} // namespace Pipstone
