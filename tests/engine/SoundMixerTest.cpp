/*
 * Drives the mixer by hand, with no sound device: clips of a few samples start as voices, and each
 * pull of samples moves the sounding voices on by that many, so the order of pulls decides the
 * numbers expected.
 */
#include "engine/SoundMixer.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

std::shared_ptr<const ClipSamples> Clip(std::vector<std::int16_t> samples)
{
    return std::make_shared<const ClipSamples>(std::move(samples));
}

std::vector<std::int16_t> Mixed(SoundMixer& mixer, std::size_t count)
{
    std::vector<std::int16_t> samples(count);
    mixer.Mix(samples);
    return samples;
}

TEST(SoundMixer, EffectsSoundTogetherLoopsWrapAndAnEndedEffectFreesItsVoice)
{
    SoundMixer mixer;
    mixer.SetHeard(true);
    const SoundMixer::Voice loop = mixer.Start(Clip({100, 200}), 0.5F, true);
    const SoundMixer::Voice effect = mixer.Start(Clip({1000, 32700, 30000}), 1, false);
    // At half volume the loop gives 50, 100, 50, 100, 50. With the effect on top that is 1050,
    // then 32800 held at the 16-bit limit of 32767, then 30050; after that the loop is alone.
    EXPECT_THAT(Mixed(mixer, 5), testing::ElementsAre(1050, 32767, 30050, 100, 50));
    EXPECT_TRUE(mixer.IsSounding(loop));
    EXPECT_FALSE(mixer.IsSounding(effect));

    mixer.SetVolume(loop, 1);
    // Five samples left the loop of two at its second sample, so it goes on with 200.
    EXPECT_THAT(Mixed(mixer, 2), testing::ElementsAre(200, 100));
    mixer.Stop(loop);
    EXPECT_THAT(Mixed(mixer, 2), testing::ElementsAre(0, 0));
}

TEST(SoundMixer, ANewEffectTakesTheVoiceOfTheOldestWhenAllAreBusy)
{
    SoundMixer mixer;
    mixer.SetHeard(true);
    const SoundMixer::Voice music = mixer.Start(Clip({1}), 1, true);
    std::vector<SoundMixer::Voice> effects;
    for (int click = 0; click < 40; ++click) {
        effects.push_back(mixer.Start(Clip(std::vector<std::int16_t>(1000, 1)), 1, false));
    }
    EXPECT_TRUE(mixer.IsSounding(music));
    const auto sounding = [&](std::size_t index) { return mixer.IsSounding(effects[index]); };
    // The music keeps its voice although it is the oldest, which leaves one fewer for effects.
    const std::size_t kept = SoundMixer::VoiceCount - 1;
    for (std::size_t index = 0; index < effects.size(); ++index) {
        EXPECT_EQ(sounding(index), index >= effects.size() - kept) << "effect " << index;
    }
    // Each voice adds 1, so the sum counts the voices that sound.
    EXPECT_THAT(Mixed(mixer, 1), testing::ElementsAre(SoundMixer::VoiceCount));
}

TEST(SoundMixer, UnheardOnlyTheLoopsGoOnAndTheyResumeWhereTheyWere)
{
    SoundMixer mixer;
    // An effect started while unheard gets no voice, which 0 stands for.
    EXPECT_EQ(mixer.Start(Clip({5}), 1, false), 0U);
    const SoundMixer::Voice loop = mixer.Start(Clip({1, 2, 3}), 1, true);

    mixer.SetHeard(true);
    const SoundMixer::Voice effect = mixer.Start(Clip({10, 10, 10}), 1, false);
    EXPECT_THAT(Mixed(mixer, 1), testing::ElementsAre(11));
    mixer.SetHeard(false);
    EXPECT_FALSE(mixer.IsSounding(effect));
    EXPECT_TRUE(mixer.IsSounding(loop));
    mixer.SetHeard(true);
    // The loop goes on after its first sample. Had the effect only paused, the first two sums
    // would be 12 and 13.
    EXPECT_THAT(Mixed(mixer, 3), testing::ElementsAre(2, 3, 1));
}

} // namespace
} // namespace Pipstone
