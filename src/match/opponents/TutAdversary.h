#pragma once

#include "match/opponents/BaseAdversary.h"

namespace Pipstone {

class DominoStore;

/// The opponent of the tutorial. It does what the store's script says, slowly enough to be followed.
class TutAdversary final : public BaseAdversary {
public:
    explicit TutAdversary(Ref<DominoStore> store) : m_Store(std::move(store)) {}

    void SetReady() override;

private:
    Task<> UpdateState() override;

    Ref<DominoStore> m_Store;
};

} // namespace Pipstone
