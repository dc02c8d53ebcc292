/*
 * Lays out the hands and the boneyard from a seed, a script or a fixed pair of hands. For a seed,
 * the generator first fills and mixes its table, then the shuffle takes one sample per swap, and
 * the hands are cut from the end of the set. The same seed gives the same deal only while the
 * number and order of samples stay as they are.
 */
#include "match/rules/Deal.h"

#include "base/Numbers.h"
#include "match/rules/TutorialInfo.h"

namespace Pipstone {

namespace {

constexpr std::int32_t Modulus = 2147483647;
constexpr std::int32_t BaseSeed = 161803398;
constexpr int HandSize = 7;

/// Large seeds overflow here, and the deal depends on how.
std::int32_t WrappingDifference(std::int32_t left, std::int32_t right)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) - static_cast<std::uint32_t>(right));
}

std::int32_t Lifted(std::int32_t value)
{
    return value < 0 ? value + Modulus : value;
}

std::vector<Bone> TakeHand(std::vector<Bone>& bones)
{
    // Needs at least seven bones. The last one comes first in the hand.
    std::vector<Bone> hand(bones.rbegin(), bones.rbegin() + HandSize);
    bones.resize(bones.size() - HandSize);
    return hand;
}

} // namespace

DealGenerator::DealGenerator(std::int32_t seed)
{
    std::int32_t previous = BaseSeed - SaturatingAbs(seed);
    std::int32_t current = 1;
    m_Table[TableSize] = previous;
    for (int step = 1; step < TableSize; ++step) {
        // 21 and 55 share no factor, so steps 1 to 54 fill slots 1 to 54 once each; slot 55 is
        // already set.
        m_Table[(21 * step) % TableSize] = current;
        previous = std::exchange(current, Lifted(WrappingDifference(previous, current)));
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int index = 1; index <= TableSize; ++index) {
            m_Table[index] = Lifted(WrappingDifference(m_Table[index], m_Table[1 + ((index + 30) % TableSize)]));
        }
    }
}

std::int32_t DealGenerator::NextRaw()
{
    m_Index = (m_Index % TableSize) + 1;
    m_LaggedIndex = (m_LaggedIndex % TableSize) + 1;
    const std::int32_t difference = WrappingDifference(m_Table[m_Index], m_Table[m_LaggedIndex]);
    // Keeps the sample below `Modulus`, so that `Next` cannot reach `max`.
    m_Table[m_Index] = Lifted(difference == Modulus ? Modulus - 1 : difference);
    return m_Table[m_Index];
}

int DealGenerator::Next(int min, int max)
{
    // Dividing instead could differ in the last bit, and both devices must round alike.
    const double sample = NextRaw() * (1.0 / Modulus);
    return static_cast<int>(sample * (max - min)) + min;
}

Deal Deal::Shuffled(int seed)
{
    std::vector<Bone> bones(BoneCollection::Collection.begin(), BoneCollection::Collection.end());
    DealGenerator generator(seed);
    // Sattolo's shuffle: no bone stays in its place.
    for (int index = BoneCollection::Count - 1; index > 0; --index) {
        std::swap(bones[index], bones[generator.Next(0, index)]);
    }
    // Members are initialised in this order: two hands of seven are cut first, and the remaining
    // 14 bones are moved last.
    return {.FirstHand = TakeHand(bones), .SecondHand = TakeHand(bones), .Boneyard = std::move(bones)};
}

Deal Deal::Scripted(const TutorialInfo& script)
{
    return {.FirstHand = script.Player1Bones(), .SecondHand = script.Player2Bones(), .Boneyard = script.Boneyard()};
}

Deal Deal::ForDebugging()
{
    return {.FirstHand = {{0, 0}, {6, 1}}, .SecondHand = {{4, 2}, {5, 5}}};
}

} // namespace Pipstone
