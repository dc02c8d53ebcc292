#pragma once

namespace Pipstone {

/// Against the computer, a run of useless picks from the boneyard grows ever more likely to be exchanged for a bone
/// that fits: about half of the first, six in ten of the second, and nine in ten of every one after that.
class DrawLuck {
public:
    /// Hears one pick of the local player, and says whether to exchange it for the first bone that fits.
    bool ExchangesPick(bool pickFits);

private:
    /// Useless picks in a row since a pick that fitted or an exchange.
    int m_DrawFixCount = 0;
};

} // namespace Pipstone
