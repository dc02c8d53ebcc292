#pragma once

namespace Pipstone {

/// Each has a clip of the same name, made by pipstone-sounds.
enum class AudioType {
    MenuClick,
    MenuClose,
    BonePlaced,
    BoneDrawn,
    FivesScored,
    Applause,
    RoundVictory,
    RoundDefeat,
    Rain,
    GameVictory,
    GameDefeat,
    Cornet,
    WaitingPlayer,
    FoundPlayer,
    LevelUp,
    MissionCompleted,
    SpinWheel,
    StarXp,
    WandReceived,
    Coins,
};

/// The effects, the countdown's tick and the music, as the player's two switches allow them.
class AudioManager {
public:
    /// Starts the music. Start-up calls it once the records are loaded.
    static void Initialize();

    static void PlayClip(AudioType type);
    static void MenuClick() { PlayClip(AudioType::MenuClick); }
    static void CloseClick() { PlayClip(AudioType::MenuClose); }
    static void ToggleTicking(bool active);
    static bool IsTicking();

    static void OnSettingsChanged();
    /// The music runs on unheard between these two.
    static void OnAdStart();
    static void OnAdFinished();
    /// Fades the music in or out for the game's own purposes.
    static void ToggleBackgroundMusic(bool isActive);
    static float MusicVolume();
};

} // namespace Pipstone
