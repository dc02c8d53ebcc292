#pragma once

#include "match/opponents/AIAdversary.h"

namespace Pipstone {

/// The opponent of matches against the computer: short fixed pauses, and a shallow search.
class OptimusPrime final : public AIAdversary {
public:
    explicit OptimusPrime(Manner manner) : AIAdversary({.Draw = 2, .Block = 4, .AllFives = 4}, manner) {}

    void SetReady() override;

private:
    Task<> UpdateState() override;
};

} // namespace Pipstone
