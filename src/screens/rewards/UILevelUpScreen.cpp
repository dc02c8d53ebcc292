/*
 * Fills the level-up screen from the player's current level and experience each time it opens. The
 * payload is only passed on to the base class, so the new level must be in Player before the
 * screen is asked for.
 */
#include "screens/rewards/UILevelUpScreen.h"

#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UILevelUpScreen);

void UILevelUpScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_ContinueButton->Clicked.Connect(this, [this] {
        AudioManager::CloseClick();
        RequestClose();
    });
}

void UILevelUpScreen::OnBeginOpen(int layer, const std::any& payload)
{
    AudioManager::PlayClip(AudioType::LevelUp);
    const int level = Player::Level();
    const int experience = Player::Experience();
    m_LevelValueLabel->SetText(std::to_string(level));
    m_LevelBarValueLabel->SetText(std::to_string(level));
    m_CongratsLabel->SetLocalizedText(LocalizationKeyEnum::LEVEL_UP_CONGRATS, level);
    LevelManager::SetLabelXP(*m_ExpValueLabel, experience);
    m_ExpBarAnimator->SetFloat("Blend", LevelManager::GetProgressForExp(experience));

    m_NextLevelDesc->SetActive(level < LevelManager::MaxLevel());
    // The experience still missing: if the next level starts at 1000 and the player has 930, this
    // reads "70 XP".
    m_NextLevelExpValueLabel->SetText(fmt::format("{0} XP", LevelManager::GetExpForLevel(level + 1) - experience));
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

} // namespace Pipstone
