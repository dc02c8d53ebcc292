#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"

namespace Pipstone {

/// The sound of an object, which its template names in `audioClip`. With `playOnEnable` it plays as the object appears.
class AudioEffect final : public Component {
public:
    /// Plays from the start, unless effects are switched off.
    void PlayAudio();
    void StopAudio() { m_AudioSource.Stop(); }

private:
    void OnEnable() override;

    AudioClip m_AudioClip{Object()->Field<std::string>("audioClip")};
    AudioSource m_AudioSource{m_AudioClip};
    bool m_PlayOnEnable = Object()->HasField("playOnEnable") && Object()->Field<bool>("playOnEnable");
};

} // namespace Pipstone
