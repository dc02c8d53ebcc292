/*
 * Damages the saves of a played game and checks that the game still starts from them, logging
 * nothing but errors that match the expected refusals. The two helpers at the top spoil the stored
 * bytes, while DamageJson and DamageableJson change values in the text that those bytes hold.
 * These two should do the same work, one from the text each time and the other from a document
 * parsed once, so two tests compare both their results and how much of the damage source they use
 * up.
 */
#include "base/EnumNames.h"
#include "support/Damage.h"
#include "support/PlayedGameTest.h"

namespace Pipstone {
namespace {

// Keeps about half, rounded down to a multiple of four: 100 bytes give 100 / 8 * 4 = 48, and fewer
// than 8 give none.
std::string CutShort(const std::string& bytes)
{
    // Whole groups of four still decode, so the damage reaches the reader of the text.
    return bytes.substr(0, bytes.size() / 8 * 4);
}

std::string Garbled(const std::string& bytes)
{
    std::string garbled = bytes;
    // Inverting all the bits makes each chosen byte differ from what it was. The bytes at 0, 7, 14
    // and so on are chosen, and the length stays the same.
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
    // Each file is cut short while the others stay whole, so a failure names its file. The garbled
    // ones are gathered for a single start at the end.
    for (const auto& [name, bytes] : SavedFiles()) {
        Files files = SavedFiles();
        files[name] = CutShort(bytes);
        expectStart(files, name);
        allGarbled[name] = Garbled(bytes);
    }
    expectStart(allGarbled, "all garbled");
}

TEST(DamageableJsonTest, DamagesAsTheTextWouldBeDamagedEachTime)
{
    // An object, an array that may be emptied or repeated, a document held as a text, a version that is left alone,
    // and a value of each kind.
    const std::string text = R"({"_Version":3,"Coins":120,"Rate":0.5,"On":true,"Name":"Ada","Big":9000000000,)"
                             R"("Levels":[1,2,{"Stars":3}],"Inner":"{\"Spins\":[4,5],\"Last\":\"x\"}"})";
    const DamageableJson damageable(text);
    const std::vector<std::vector<Damage>> sequences = {
        {},
        {Damage::None, Damage::Highest, Damage::Lowest, Damage::MinusOne, Damage::Large, Damage::Zero},
        {Damage::None, Damage::None, Damage::None, Damage::None, Damage::None, Damage::None, Damage::Repeated,
         Damage::Empty, Damage::Zero, Damage::MinusOne, Damage::Highest, Damage::Repeated, Damage::Lowest},
        std::vector<Damage>(40, Damage::Repeated),
        std::vector<Damage>(40, Damage::Lowest),
    };
    // The second round uses the same parsed document again, so damage that stayed in it from the
    // first would show.
    for (int round = 0; round < 2; ++round) {
        for (const std::vector<Damage>& sequence : sequences) {
            // Both must also take as much of the input as each other.
            std::size_t onceGiven = 0;
            std::size_t eachTimeGiven = 0;
            const auto source = [&sequence](std::size_t& given) {
                // The count goes on rising after the sequence has run out, so it tells how often
                // damage was asked for, not just how much was given.
                return [&sequence, &given] { return ++given <= sequence.size() ? sequence[given - 1] : Damage::None; };
            };
            EXPECT_EQ(damageable.Damaged(source(onceGiven)), DamageJson(text, source(eachTimeGiven)))
                << sequence.size();
            EXPECT_EQ(onceGiven, eachTimeGiven);
        }
    }
    // A text that cannot be parsed comes back unchanged.
    EXPECT_EQ(DamageableJson("{not json").Damaged([] { return Damage::Zero; }), "{not json");
}

TEST_F(DamagedSavesTest, AreDamagedAlikeWhetherParsedEachTimeOrOnce)
{
    // Every seventh, eleventh or thirteenth value takes the next kind of damage in turn.
    for (const std::size_t every : {7, 11, 13}) {
        for (const auto& [name, bytes] : SavedFiles()) {
            const auto source = [every](std::size_t& given) {
                return [every, &given] {
                    // With 7, the seventh value takes kind 1, the fourteenth kind 2, and the
                    // fifty-sixth 8 % 8 = 0, where the kinds begin again.
                    return ++given % every == 0 ? static_cast<Damage>(given / every % 8) : Damage::None;
                };
            };
            std::size_t onceGiven = 0;
            std::size_t eachTimeGiven = 0;
            EXPECT_EQ(
                Edited(bytes, [&](const std::string& text) { return DamageableJson(text).Damaged(source(onceGiven)); }),
                Edited(bytes, [&](const std::string& text) { return DamageJson(text, source(eachTimeGiven)); }))
                << name;
            EXPECT_EQ(onceGiven, eachTimeGiven) << name;
        }
    }
}

// PlayedGameTest is a test fixture already, so only the parameter's interface is added;
// TestWithParam would bring in a second testing::Test.
class ExtremeSavesTest : public PlayedGameTest, public testing::WithParamInterface<Damage> {};

TEST_P(ExtremeSavesTest, GiveAGameThatStartsAndPlays)
{
    Files files = SavedFiles();
    for (auto& [name, bytes] : files) {
        // GetParam itself serves as the source of damage, so each value that asks for damage gets
        // the same kind.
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
