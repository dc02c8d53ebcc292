#pragma once

#include "match/opponents/AIAdversary.h"

namespace Pipstone {

/// The computer in the place of an online person. It searches deeply, but takes its time and often plays carelessly.
class Megatron final : public AIAdversary {
public:
    explicit Megatron(Manner manner) : AIAdversary({.Draw = 8, .Block = 4, .AllFives = 8}, manner) {}

    void SetReady() override;
    void QuickPlay() override;
    void OnMainPlayerRequestRematch() override;
    void OnMainPlayerCanRematch() override;

private:
    Task<> UpdateState() override;
};

} // namespace Pipstone
