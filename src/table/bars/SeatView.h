#pragma once

#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

class DominoStore;

/// Who sits on one side of the table: "Name", "Face", "Flag" and "Level".
class SeatView final : public Component {
public:
    void ShowLocalPlayer();
    /// The computer has no flag and no level.
    void ShowOpponent(const DominoStore& store);

private:
    void Show(const std::string& name, Sprite face, const std::string& country, int level);

    Ref<MultiLabel> m_NameLabel = Bind<MultiLabel>("Name");
    Ref<Image> m_Img = Bind<Image>("Face");
    Ref<Image> m_FlagImg = Bind<Image>("Flag");
    Ref<MultiLabel> m_LevelLabel = Bind<MultiLabel>("Level");
};

} // namespace Pipstone
