/*
 * Records the clips that audio sources start, and checks the audio manager by that record and by
 * its music volume. The tests cover the sound files, the switch for the effects and the silence
 * during an ad.
 */
#include "base/EnumNames.h"
#include "base/Folders.h"
#include "config/Hawk.h"
#include "engine/AudioSource.h"
#include "shell/audio/AudioManager.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

class SoundTest : public GameTest {
protected:
    std::vector<std::string> m_Played;
    Subscription m_Listening =
        AudioSource::Started().Subscribe([this](const AudioClip& clip) { m_Played.push_back(clip.Path); });
};

TEST_F(SoundTest, EverySoundHasAClip)
{
    AudioManager::Initialize();
    AudioManager::ToggleTicking(true);
    for (const AudioType type : EnumValues<AudioType>()) {
        AudioManager::PlayClip(type);
    }
    // The total takes in whatever `Initialize` and the tick started, and not just the clips of the
    // loop.
    ASSERT_EQ(m_Played.size(), 22U);
    for (const std::string& path : m_Played) {
        EXPECT_TRUE(ReadAsset(path).starts_with("RIFF")) << path;
    }
}

TEST_F(SoundTest, WithEffectsOffNothingStartsButTheTickStillStops)
{
    AudioManager::ToggleTicking(true);
    Hawk::ToggleSoundEffects(false);
    // The tick began while the effects were on, and must not be left running by the switch.
    AudioManager::ToggleTicking(false);
    EXPECT_FALSE(AudioManager::IsTicking());

    m_Played.clear();
    AudioManager::ToggleTicking(true);
    AudioManager::MenuClick();
    EXPECT_THAT(m_Played, testing::IsEmpty());
}

TEST_F(SoundTest, AnAdBringsBackOnlyTheMusicThatItSilenced)
{
    AudioManager::Initialize();
    AudioManager::OnAdStart();
    EXPECT_EQ(AudioManager::MusicVolume(), 0);
    AudioManager::OnAdFinished();
    EXPECT_GT(AudioManager::MusicVolume(), 0);

    AudioManager::ToggleBackgroundMusic(false);
    Step(1s);
    // The music was already off before this ad, so its end has nothing to bring back.
    AudioManager::OnAdStart();
    AudioManager::OnAdFinished();
    EXPECT_EQ(AudioManager::MusicVolume(), 0);
}

} // namespace
} // namespace Pipstone
