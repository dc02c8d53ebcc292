#pragma once

#include "engine/widgets/Controls.h"

namespace Pipstone {

/// The kit's `Portrait`: a face with a flag.
class PortraitView final : public Component {
public:
    /// Looks up only what has changed since the last call.
    void Show(int portraitID, const std::string& country);
    /// The computer's face, without a flag.
    void ShowComputer();
    /// The placeholder for an opponent who has not been found yet.
    void ShowSearching();

private:
    void ShowWithoutFlag(Sprite face);

    Ref<Image> m_Face = Bind<Image>("Face");
    Ref<Image> m_Flag = Bind<Image>("Flag");
    std::optional<int> m_PortraitID;
    std::optional<std::string> m_Country;
};

} // namespace Pipstone
